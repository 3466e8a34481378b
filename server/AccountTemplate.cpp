/*
 * Turns the new-account JSON file into an AccountTemplate and refuses a file that does not fit.
 * RecordNames is the reference list: Load walks it to collect the records, then walks the file's
 * own records to find names outside it. The checks throw std::runtime_error, so a caller gets
 * either a full template or an exception.
 */
#include "AccountTemplate.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "ServiceError.h"

const std::vector<std::string>& RecordNames() {
    static const std::vector<std::string> names = {
        "user_userData", "user_userHeroes", "user_heroSkillTree", "user_heroAbilities", "user_userBadges",
        "user_userFarm", "user_buildings", "user_mapMode", "user_town", "user_townMerchant",
        "user_townQuest", "user_userVoyage", "user_defLevels", "user_defMap"};
    return names;
}

namespace {
int PositiveLimit(const nlohmann::json& limits, const char* name) {
    if (!limits.contains(name) || !limits[name].is_number_integer() || limits[name].get<int>() <= 0)
        throw std::runtime_error(std::string("letterLimits.") + name + " must be a positive integer");
    return limits[name].get<int>();
}
}  // namespace

AccountTemplate AccountTemplate::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the new-account template " + path);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    AccountTemplate t;
    if (!j.contains("records") || !j["records"].is_object()) throw std::runtime_error(path + ": records missing");
    // Following RecordNames, not the file, gives t.records the same order whatever order the JSON
    // has.
    for (const std::string& name : RecordNames()) {
        if (!j["records"].contains(name)) throw std::runtime_error(path + ": record " + name + " missing");
        try {
            t.records.emplace_back(name, FieldsFromJson(j["records"][name]));
        } catch (const ServiceError& e) {
            throw std::runtime_error(path + ": record " + name + ": " + e.what());
        }
    }
    // The loop above has shown that no name is missing; this one refuses extras, so a misspelled
    // additional record isn't silently dropped.
    for (auto& [name, _] : j["records"].items())
        if (std::find(RecordNames().begin(), RecordNames().end(), name) == RecordNames().end())
            throw std::runtime_error(path + ": unknown record " + name);
    // Without letterLimits an empty object takes its place, and PositiveLimit then refuses the
    // first limit: "letterLimits.items must be a positive integer".
    const auto& limits = j.value("letterLimits", nlohmann::json::object());
    t.letterLimits = {PositiveLimit(limits, "items"),           PositiveLimit(limits, "heroes"),
                      PositiveLimit(limits, "quests"),          PositiveLimit(limits, "decorationTypes"),
                      PositiveLimit(limits, "storyMaps"),       PositiveLimit(limits, "buildings"),
                      PositiveLimit(limits, "maxAmount")};
    return t;
}
