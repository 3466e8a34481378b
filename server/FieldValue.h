#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

// One named field of a data object: an integer, a floating-point number or a text, and it keeps its type.
struct FieldValue {
    enum class Type { Int = 0, Float = 1, Text = 2 };
    Type type = Type::Int;
    int64_t i = 0;
    double f = 0.0;
    std::string s;

    static FieldValue Int(int64_t v) { return {Type::Int, v, 0.0, {}}; }
    static FieldValue Float(double v) { return {Type::Float, 0, v, {}}; }
    static FieldValue Text(std::string v) { return {Type::Text, 0, 0.0, std::move(v)}; }

    bool operator==(const FieldValue& o) const {
        if (type != o.type) return false;
        switch (type) {
            case Type::Int: return i == o.i;
            case Type::Float: return f == o.f;
            case Type::Text: return s == o.s;
        }
        return false;
    }
};

using Fields = std::map<std::string, FieldValue>;

// Wire form of a value: {"int": 5}, {"float": 1.5} or {"text": "a"}. Throws ServiceError on anything else.
FieldValue FieldValueFromJson(const nlohmann::json& j);
nlohmann::json FieldValueToJson(const FieldValue& v);
Fields FieldsFromJson(const nlohmann::json& j);
nlohmann::json FieldsToJson(const Fields& fields);
