/*
 * Converts field values between their one-key JSON form and FieldValue, and whole maps of them by
 * way of the single-value functions. Reading is strict: the key picks the type, the JSON value
 * must agree with it, and a mismatch is thrown as ServiceError.
 */
#include "FieldValue.h"

#include <limits>

#include "ServiceError.h"

FieldValue FieldValueFromJson(const nlohmann::json& j) {
    if (!j.is_object() || j.size() != 1) throw ServiceError(ErrorCode::InvalidJson, "a value is one of int, float, text");
    auto [key, v] = *j.items().begin();
    if (key == "int" && v.is_number_integer()) {
        // Checked while still unsigned, since a value past the int64_t range would wrap in the
        // read below: 18446744073709551615 would come out as -1 and pass.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
            throw ServiceError(ErrorCode::IncorrectType, "integer out of range");
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            throw ServiceError(ErrorCode::IncorrectType, "integer out of range");
        return FieldValue::Int(i);
    }
    // A whole number is accepted here, so {"float": 2} is kept as 2.0, while {"int": 2.0} falls
    // through to the refusal below.
    if (key == "float" && v.is_number()) return FieldValue::Float(v.get<double>());
    if (key == "text" && v.is_string()) {
        // Neither store's texts may hold NUL the same way (PostgreSQL refuses it): refused for both.
        std::string text = v.get<std::string>();
        if (text.find('\0') != std::string::npos) throw ServiceError(ErrorCode::ValidationError, "a text may not hold NUL");
        return FieldValue::Text(std::move(text));
    }
    throw ServiceError(ErrorCode::IncorrectType, "value of the wrong type");
}

nlohmann::json FieldValueToJson(const FieldValue& v) {
    switch (v.type) {
        case FieldValue::Type::Int: return {{"int", v.i}};
        case FieldValue::Type::Float: return {{"float", v.f}};
        case FieldValue::Type::Text: return {{"text", v.s}};
    }
    return nullptr;
}

Fields FieldsFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw ServiceError(ErrorCode::InvalidJson, "fields must be an object");
    Fields fields;
    for (auto& [name, v] : j.items()) fields[name] = FieldValueFromJson(v);
    return fields;
}

nlohmann::json FieldsToJson(const Fields& fields) {
    // Starts as an object so that empty fields give {} and not null.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [name, v] : fields) j[name] = FieldValueToJson(v);
    return j;
}
