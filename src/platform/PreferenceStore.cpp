#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/Log.h"

namespace {

// One prepared statement, reset after every use.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("Preference store statement failed: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& Bind(int index, int value) {
        sqlite3_bind_int(statement, index, value);
        return *this;
    }
    // Runs a statement that returns no rows; answers the result code.
    int Run() {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result == SQLITE_ROW ? SQLITE_DONE : result;
    }
    sqlite3_stmt* get() const { return statement; }

private:
    sqlite3_stmt* statement = nullptr;
};

}  // namespace

// The SQLite file: one table of keys and values, written only inside Save().
class PreferenceStore::Database {
public:
    explicit Database(const std::filesystem::path& path) : file(path.string()) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) Fail("cannot be opened");
        // The connection holds the file for the whole run, so a second copy of the game cannot mix its saves in.
        Execute("PRAGMA locking_mode = EXCLUSIVE");
        if (Pragma("PRAGMA journal_mode = WAL") != "wal") Fail("cannot keep a write-ahead log");
        Execute("PRAGMA synchronous = FULL");
        Execute("BEGIN EXCLUSIVE");
        Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        Execute("COMMIT");
        if (Pragma("PRAGMA quick_check") != "ok") Fail("is damaged");
        upsert = std::make_unique<Statement>(
            db, "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
        erase = std::make_unique<Statement>(db, "DELETE FROM preferences WHERE key = ?1");
        eraseAll = std::make_unique<Statement>(db, "DELETE FROM preferences");
    }
    ~Database() {
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        sqlite3_close_v2(db);
    }

    std::map<std::string, Value, std::less<>> ReadAll() {
        std::map<std::string, Value, std::less<>> values;
        Statement select(db, "SELECT key, value FROM preferences");
        sqlite3_stmt* row = select.get();
        int result;
        while ((result = sqlite3_step(row)) == SQLITE_ROW) {
            std::string key = Text(row, 0);
            if (sqlite3_column_type(row, 1) == SQLITE_INTEGER)
                values.emplace(std::move(key), static_cast<int>(sqlite3_column_int64(row, 1)));
            else
                values.emplace(std::move(key), Text(row, 1));
        }
        if (result != SQLITE_DONE) Fail("cannot be read");
        return values;
    }

    // Runs the writes in one transaction; answers whether it was committed.
    template <class Writes>
    bool Transaction(Writes writes) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && writes(*this) &&
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        Log("PreferenceStore: saving to " + file + " failed (" + sqlite3_errmsg(db) + "); changes kept for the next save");
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    bool Write(std::string_view key, const Value& value) {
        upsert->Bind(1, key);
        std::visit([&](const auto& v) { upsert->Bind(2, v); }, value);
        return upsert->Run() == SQLITE_DONE;
    }
    bool Erase(std::string_view key) { return erase->Bind(1, key).Run() == SQLITE_DONE; }
    bool EraseAll() { return eraseAll->Run() == SQLITE_DONE; }

private:
    static std::string Text(sqlite3_stmt* row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
    }

    // The first column of the first row of a pragma.
    std::string Pragma(const char* sql) {
        sqlite3_stmt* row = nullptr;
        const bool answered = sqlite3_prepare_v2(db, sql, -1, &row, nullptr) == SQLITE_OK && sqlite3_step(row) == SQLITE_ROW;
        const std::string answer = answered ? Text(row, 0) : std::string();
        const bool busy = sqlite3_errcode(db) == SQLITE_BUSY;
        sqlite3_finalize(row);
        if (!answered) Fail(busy ? inUse : "cannot be opened");
        return answer;
    }

    void Execute(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(sqlite3_errcode(db) == SQLITE_BUSY ? inUse : "cannot be opened");
    }

    [[noreturn]] void Fail(const char* what) {
        std::string message = "The preference store " + file + " " + what + ": " + (db ? sqlite3_errmsg(db) : "");
        sqlite3_close_v2(db);
        db = nullptr;
        throw std::runtime_error(message);
    }

    static constexpr const char* inUse = "is in use by another running copy of the game";

    std::string file;
    sqlite3* db = nullptr;
    std::unique_ptr<Statement> upsert, erase, eraseAll;
};

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : database(std::make_unique<Database>(file)), values(database->ReadAll()) {}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenIn(const std::filesystem::path& dataFolder) {
    return std::make_unique<PreferenceStore>(dataFolder / fileName);
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) return 0;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : 0;
}

std::string PreferenceStore::GetString(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) return {};
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    values.insert_or_assign(std::string(key), value);
    Changed(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
    Changed(key);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    Changed(key);
}

void PreferenceStore::DeleteAll() {
    values.clear();
    changedKeys.clear();
    clearedAll = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

void PreferenceStore::Changed(std::string_view key) {
    if (changedKeys.find(key) == changedKeys.end()) changedKeys.emplace(key);
}

bool PreferenceStore::Save() {
    if (!clearedAll && changedKeys.empty()) return true;
    const bool saved = database->Transaction([this](Database& db) {
        if (clearedAll && !db.EraseAll()) return false;
        for (const auto& key : changedKeys) {
            const auto found = values.find(key);
            if (!(found == values.end() ? db.Erase(key) : db.Write(key, found->second))) return false;
        }
        return true;
    });
    if (saved) {
        changedKeys.clear();
        clearedAll = false;
    }
    return saved;
}
