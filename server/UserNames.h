#pragma once
#include <optional>
#include <string>

// Why a user name cannot be used (3 to 12 text units, at least one letter, mark, digit or one of / # & + -,
// no white space, no control or format characters, valid UTF-8 in normalisation form C); none when it can.
std::optional<std::string> UserNameProblem(const std::string& name);

// Why a password cannot be used (3 to 128 bytes, no white space or control characters); none when it can.
std::optional<std::string> PasswordProblem(const std::string& password);
