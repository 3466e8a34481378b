#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

// A field of a backend data object: an integer, a floating-point number or a text; it keeps its type.
using BackendValue = std::variant<int, float, std::string>;
using BackendFields = std::map<std::string, BackendValue>;

// A strict read that found no such field (code 101) or a field of another type (code 111). A routine that
// reads strictly ends at this failure.
class BackendReadError : public std::runtime_error {
public:
    BackendReadError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

// The wire form of values: {"int": 5}, {"float": 1.5}, {"text": "a"}.
nlohmann::json BackendValueToJson(const BackendValue& value);
// The value of a wire form; false when it is not one.
bool BackendValueFromJson(const nlohmann::json& j, BackendValue& value);
nlohmann::json BackendFieldsToJson(const BackendFields& fields);
BackendFields BackendFieldsFromJson(const nlohmann::json& j);
