#pragma once

// The backend service's integer error codes, shared by the service and its client.
namespace BackendErrorCode {
constexpr int OtherCause = -1;
constexpr int InternalServerError = 1;
constexpr int ConnectionFailed = 100;  // the service cannot be reached
constexpr int ObjectNotFound = 101;    // also a wrong user name or password, or an ended session
constexpr int InvalidQuery = 102;
constexpr int InvalidKeyName = 105;
constexpr int InvalidJson = 107;
constexpr int IncorrectType = 111;     // a field read or written as the other type
constexpr int ObjectTooLarge = 116;
constexpr int DuplicateValue = 137;
constexpr int OperationForbidden = 119;
constexpr int ValidationError = 142;
constexpr int RequestLimitExceeded = 155;
constexpr int UsernameMissing = 200;
constexpr int PasswordMissing = 201;
constexpr int UsernameTaken = 202;
constexpr int InvalidSessionToken = 209;
}  // namespace BackendErrorCode
