#pragma once
#include <stdexcept>
#include <string>

// The service's integer error codes, as the game's client reads them.
namespace ErrorCode {
constexpr int OtherCause = -1;
constexpr int InternalServerError = 1;
constexpr int ConnectionFailed = 100;
constexpr int ObjectNotFound = 101;
constexpr int InvalidQuery = 102;
constexpr int InvalidKeyName = 105;
constexpr int InvalidJson = 107;
constexpr int IncorrectType = 111;
constexpr int DuplicateValue = 137;
constexpr int ObjectTooLarge = 116;
constexpr int OperationForbidden = 119;
constexpr int ValidationError = 142;
constexpr int RequestLimitExceeded = 155;
constexpr int UsernameMissing = 200;
constexpr int PasswordMissing = 201;
constexpr int UsernameTaken = 202;
constexpr int InvalidSessionToken = 209;
}  // namespace ErrorCode

// A refusal of the service: its code goes back to the client with the message.
class ServiceError : public std::runtime_error {
public:
    ServiceError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};
