/*
 * Looks a setting up in the environment first and opens the settings file only when the variable
 * is unset or empty.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

std::optional<std::string> Settings::Read(const std::filesystem::path& dataFolder, const char* environmentVariable,
                                          const char* fileKey) {
    if (const char* value = std::getenv(environmentVariable); value && *value) return std::string(value);
    const std::filesystem::path file = dataFolder / fileName;
    std::ifstream in(file);
    // A file that cannot be opened counts as no setting.
    if (!in) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next check reports it too.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object()) throw std::runtime_error("The settings file " + file.string() + " is not a JSON object");
    const auto entry = settings.find(fileKey);
    if (entry == settings.end()) return std::nullopt;
    if (!entry->is_string())
        throw std::runtime_error("The setting \"" + std::string(fileKey) + "\" in " + file.string() + " is not a text");
    std::string value = entry->get<std::string>();
    if (value.empty()) return std::nullopt;
    return value;
}
