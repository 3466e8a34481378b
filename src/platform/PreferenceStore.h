#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/SharedInstance.h"

// The device's key-value store of integers and strings: one SQLite file in the player's data folder.
//
// Reads and writes work on the run's copy in memory; Save() makes every change since the last Save() durable at
// once, in one transaction, so a crash or a kill at any moment leaves the state before or after that Save(), never
// a mix. Changes not yet saved are visible to reads at once and are lost if the process dies.
//
// The stores of a run are made by main() at start and live until it returns:
//     const auto folder = DataFolder::Path();
//     auto plain = PreferenceStore::OpenIn(folder);
//     EncryptedPreferenceStore secure(*plain, EncryptedPreferenceStore::PassPhrase(folder, *plain));
//     PreferenceStore::SetShared(plain.get());
//     EncryptedPreferenceStore::SetShared(&secure);
// Game code reaches them through PreferenceStore::Shared() and EncryptedPreferenceStore::Shared(). Tests open
// them on a temporary folder (with EncryptedPreferenceStore::KdfLimits::Light()) and set them with ScopedShared.
//
// One running program holds the file at a time; a second one opening it stops with a message. Keys that begin
// with "~" belong to the encrypted store. Main thread only; the commits themselves run on a writer thread of
// the store's own.
class PreferenceStore : public SharedInstance<PreferenceStore>, public KeyValueStore {
public:
    static constexpr const char* fileName = "preferences.db";

    // Opens (or makes) the store file. A file that cannot be opened, is damaged, holds another table layout or
    // is held by another running copy of the game stops the start with a message naming the file; the file is
    // left as it is.
    explicit PreferenceStore(const std::filesystem::path& file);
    // Opens the store of a data folder; an empty store file beside a store key is a damaged save and stops.
    static std::unique_ptr<PreferenceStore> OpenIn(const std::filesystem::path& dataFolder);
    // The store file.
    const std::filesystem::path& file() const { return path; }
    // Where KeepCopy() keeps the copy of the store file: beside it.
    std::filesystem::path copyFile() const;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The integer under the key; 0 when it is missing or holds a string.
    int GetInt(std::string_view key) const override;
    // The string under the key; "" when it is missing or holds an integer.
    std::string GetString(std::string_view key) const override;
    // Writing the value a key already holds changes nothing (and costs nothing at the next Save()).
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // Whether the key holds a value of either kind.
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Deletes every key.
    void DeleteAll();
    // Every key, in sorted order.
    std::vector<std::string> Keys() const;

    // Makes every change since the last Save() durable, all or nothing, together with those of background saves
    // not yet written. On failure (a full disk) the changes stay pending for the next Save(), one line goes to the
    // debug log and the answer is false.
    bool Save();
    // The same commit, off the frame: hands the changes to the writer thread and returns at once. A save handed
    // over while another is being written goes into the next commit; one that fails is tried again with the
    // next save. Reads see the changes at once either way.
    void SaveInBackground();
    // Waits until every save handed over is written; answers whether all of them are durable. Pausing and
    // quitting wait so; closing the store does too.
    bool WaitForSaves();
    // Why a save could not be written.
    enum class SaveFault { None, DiskFull, NotWritable, Other };
    // Without waiting: None when every save handed over is written, else why the last commit failed; nothing
    // while one is still being written.
    std::optional<SaveFault> SaveOutcome() const;
    // Copies the store file as the disk holds it to copyFile(), off the frame (through SQLite's backup), after
    // the saves handed over before. The copy before is replaced only once the new one is whole and on the disk;
    // a copy that cannot be written leaves it and writes one line to the debug log.
    void KeepCopy();

    static constexpr const char* sharedName = "The preference store";

private:
    using Value = std::variant<int, std::string>;
    class Database;
    class Writer;
    struct Row;
    // The changes of one save as they stood when it was handed over, their texts packed in one buffer: copying
    // thousands of keys costs the frame one allocation, not thousands.
    struct Batch {
        struct Change {
            size_t key = 0, keyLength = 0, text = 0, textLength = 0;  // places in `bytes`
            int number = 0;
            enum Kind : uint8_t { Number, Text, Deleted } kind = Deleted;
        };
        bool clearAll = false;
        std::string bytes;
        std::vector<Change> changes;

        std::string_view Key(const Change& c) const { return std::string_view(bytes).substr(c.key, c.keyLength); }
        std::string_view Text(const Change& c) const { return std::string_view(bytes).substr(c.text, c.textLength); }
        // Puts another batch's changes after these.
        void Append(Batch&& later);
    };

    // A key's value in this run (none once deleted) and whether it differs from the file.
    struct Entry {
        std::optional<Value> value;
        bool pending = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void MarkPending(Entries::iterator entry);
    // The pending changes, handed over: the run's copy no longer counts them as pending.
    Batch TakePending();
    static bool Commit(Database& db, Batch& batch);

    std::filesystem::path path;
    std::unique_ptr<Database> database;
    Entries entries;
    // Each changed key once, in the order of change (an unordered_map keeps its elements in place).
    std::vector<Entries::value_type*> pendingKeys;
    bool clearedAll = false;
    std::unique_ptr<Writer> writer;  // started by the first save; stopped before the database closes
};
