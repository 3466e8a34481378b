#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The player's settings that live outside the game's stores: an environment variable, else a text entry of
// settings.json in the data folder ({"passPhrase": "..."}).
class Settings {
public:
    static constexpr const char* fileName = "settings.json";

    // The setting's value, or nothing when neither the variable nor the entry is set (empty counts as unset).
    // A settings file that is not a JSON object of texts stops the start with a message naming the file.
    static std::optional<std::string> Read(const std::filesystem::path& dataFolder, const char* environmentVariable,
                                           const char* fileKey);
};
