/*
 * Turns typed values into one-key JSON objects and back, the key naming the type so that an
 * integer and a float stay apart on the wire. When a set of fields is read, an unreadable one is
 * left out and the others are kept.
 */
#include "platform/BackendValue.h"

nlohmann::json BackendValueToJson(const BackendValue& value) {
    if (auto* i = std::get_if<int>(&value)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) return {{"float", *f}};
    return {{"text", std::get<std::string>(value)}};
}

bool BackendValueFromJson(const nlohmann::json& j, BackendValue& value) {
    // A second key would leave the type unclear, so exactly one is accepted; on false, value keeps
    // what it held.
    if (!j.is_object() || j.size() != 1) return false;
    auto it = j.begin();
    if (it.key() == "int" && it->is_number_integer()) value = it->get<int>();
    else if (it.key() == "float" && it->is_number()) value = it->get<float>();
    else if (it.key() == "text" && it->is_string()) value = it->get<std::string>();
    else return false;
    return true;
}

nlohmann::json BackendFieldsToJson(const BackendFields& fields) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [name, value] : fields) j[name] = BackendValueToJson(value);
    return j;
}

BackendFields BackendFieldsFromJson(const nlohmann::json& j) {
    BackendFields fields;
    if (!j.is_object()) return fields;
    for (auto it = j.begin(); it != j.end(); ++it) {
        BackendValue v;
        if (BackendValueFromJson(*it, v)) fields[it.key()] = std::move(v);
    }
    return fields;
}
