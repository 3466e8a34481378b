#pragma once
#include <stdexcept>
#include <string>

#include "platform/BackendErrorCode.h"

namespace ErrorCode = BackendErrorCode;

// A refusal of the service: its code goes back to the client with the message.
class ServiceError : public std::runtime_error {
public:
    ServiceError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};
