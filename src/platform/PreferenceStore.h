#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/SharedInstance.h"

// The device's key-value store of integers and strings: one SQLite file in the player's data folder.
//
// Reads and writes work on the run's copy in memory; Save() makes every change since the last Save() durable at
// once, in one transaction, so a crash or a kill at any moment leaves the state before or after that Save(), never
// a mix. Changes not yet saved are visible to reads at once and are lost if the process dies.
//
// The store of a run: main() opens it on the data folder and hands it to SetShared; game code reaches it through
// PreferenceStore::Shared(). Tests open one on a temporary folder and set it the same way (ScopedShared).
// One running program holds the file at a time; a second one opening it stops with a message.
class PreferenceStore : public SharedInstance<PreferenceStore> {
public:
    static constexpr const char* fileName = "preferences.db";

    // Opens (or makes) the store file. A file that cannot be opened, is damaged or is held by another running
    // copy of the game stops the start with a message naming the file; the file is left as it is.
    explicit PreferenceStore(const std::filesystem::path& file);
    // Opens the store of a data folder.
    static std::unique_ptr<PreferenceStore> OpenIn(const std::filesystem::path& dataFolder);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The integer under the key; 0 when it is missing or holds a string.
    int GetInt(std::string_view key) const;
    // The string under the key; "" when it is missing or holds an integer.
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    // Whether the key holds a value of either kind.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Deletes every key.
    void DeleteAll();
    // Every key, in sorted order.
    std::vector<std::string> Keys() const;

    // Makes every change since the last Save() durable, all or nothing. On failure (a full disk) the changes stay
    // pending for the next Save(), one line goes to the debug log and the answer is false.
    bool Save();

    static constexpr const char* sharedName = "The preference store";

private:
    using Value = std::variant<int, std::string>;
    class Database;

    void Changed(std::string_view key);

    std::unique_ptr<Database> database;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> changedKeys;
    bool clearedAll = false;
};
