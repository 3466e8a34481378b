#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;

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

// Why SQLite could not write: its result code first, the system's error where the code says only "I/O error".
PreferenceStore::SaveFault FaultOf(int result, int systemError) {
    using Fault = PreferenceStore::SaveFault;
    const int primary = result & 0xff;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT)
        return Fault::DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN || systemError == EROFS ||
        systemError == EACCES || systemError == EPERM)
        return Fault::NotWritable;
    return Fault::Other;
}

}  // namespace

// A key and the value to write under it.
struct PreferenceStore::Row {
    std::string_view key;
    std::variant<int, std::string_view> value;
};

// The SQLite file: one table of keys and values, written only inside Save().
class PreferenceStore::Database {
public:
    explicit Database(const std::filesystem::path& path) : file(path.string()) {
        sqlite3* opened = nullptr;
        // Used by one thread at a time (the writer once it runs), so the connection needs no locks of its own.
        const int result = sqlite3_open_v2(file.c_str(), &opened,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        handle.reset(opened);
        db = opened;
        if (result != SQLITE_OK) Fail("cannot be opened");
        // The connection holds the file for the whole run, so a second copy of the game cannot mix its saves in.
        Execute("PRAGMA locking_mode = EXCLUSIVE");
        // Checked before anything is written, so a file of another program is left exactly as it was.
        const std::string layout =
            Pragma("SELECT group_concat(name || ':' || pk) FROM pragma_table_info('preferences')");
        if (!layout.empty() && layout != "key:1,value:0") Fail("holds a table \"preferences\" of another layout");
        if (Pragma("PRAGMA journal_mode = WAL") != "wal") Fail("cannot keep a write-ahead log");
        Execute("PRAGMA synchronous = FULL");
        Execute("BEGIN EXCLUSIVE");
        Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        Execute("COMMIT");
        if (Pragma("PRAGMA quick_check") != "ok") Fail("is damaged");
        upsert = std::make_unique<Statement>(db, UpsertSql(1).c_str());
        upsertBatch = std::make_unique<Statement>(db, UpsertSql(batchRows).c_str());
        erase = std::make_unique<Statement>(db, "DELETE FROM preferences WHERE key = ?1");
        eraseAll = std::make_unique<Statement>(db, "DELETE FROM preferences");
    }

    Entries ReadAll() {
        Entries values;
        Statement select(db, "SELECT key, value FROM preferences");
        sqlite3_stmt* row = select.get();
        int result;
        while ((result = sqlite3_step(row)) == SQLITE_ROW) {
            std::string key = Text(row, 0);
            if (sqlite3_column_type(row, 1) == SQLITE_INTEGER)
                values.emplace(std::move(key), Entry{static_cast<int>(sqlite3_column_int64(row, 1))});
            else
                values.emplace(std::move(key), Entry{Text(row, 1)});
        }
        if (result != SQLITE_DONE) Fail("cannot be read");
        return values;
    }

    // Runs the writes in one transaction; answers whether it was committed.
    template <class Writes>
    bool Transaction(Writes writes) {
        errno = 0;
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && writes(*this) &&
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        // SQLite keeps the system's error on some paths only; else the failed call's is still the C library's.
        fault = FaultOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db) ? sqlite3_system_errno(db) : errno);
        Log("PreferenceStore: saving to " + file + " failed (" + sqlite3_errmsg(db) +
            "); the changes are kept for the next save");
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    // Writes the keys' values: whole batches in one statement each, the rest one by one.
    bool Write(const std::vector<Row>& rows) {
        size_t done = 0;
        for (; rows.size() - done >= batchRows; done += batchRows)
            if (!Write(*upsertBatch, rows.data() + done, batchRows)) return false;
        for (; done < rows.size(); ++done)
            if (!Write(*upsert, rows.data() + done, 1)) return false;
        return true;
    }
    bool Erase(std::string_view key) { return erase->Bind(1, key).Run() == SQLITE_DONE; }

    // Writes the committed file into `copy`, whole or not at all: into a draft beside it, made a file of its own
    // (no write-ahead log) and flushed, then renamed over the copy before.
    void CopyTo(const std::filesystem::path& copy) {
        const std::string draft = copy.string() + ".new";
        unlink(draft.c_str());
        sqlite3* opened = nullptr;
        sqlite3_open_v2(draft.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        DatabaseHandle target(opened);
        bool copied = false;
        if (sqlite3_backup* backup = opened ? sqlite3_backup_init(opened, "main", db, "main") : nullptr) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
        copied = copied && sqlite3_exec(opened, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        std::string why = opened ? sqlite3_errmsg(opened) : "out of memory";
        target.reset();
        if (copied && rename(draft.c_str(), copy.c_str()) != 0) {
            copied = false;
            why = std::strerror(errno);
        }
        if (!copied) {
            Log("PreferenceStore: the copy " + copy.string() + " could not be written (" + why +
                "); the copy before is kept");
            unlink(draft.c_str());
            return;
        }
        const int folder = open(copy.parent_path().empty() ? "." : copy.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
    }
    bool EraseAll() { return eraseAll->Run() == SQLITE_DONE; }
    // Why the last transaction that failed did; read by the thread that ran it.
    SaveFault fault = SaveFault::None;

private:
    static constexpr size_t batchRows = 64;

    static std::string UpsertSql(size_t rows) {
        std::string sql = "INSERT INTO preferences (key, value) VALUES (?, ?)";
        for (size_t row = 1; row < rows; ++row) sql += ", (?, ?)";
        return sql + " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    }

    static bool Write(Statement& statement, const Row* rows, size_t count) {
        for (size_t row = 0; row < count; ++row) {
            const int index = static_cast<int>(row) * 2 + 1;
            statement.Bind(index, rows[row].key);
            std::visit([&](const auto& v) { statement.Bind(index + 1, v); }, rows[row].value);
        }
        return statement.Run() == SQLITE_DONE;
    }

    static std::string Text(sqlite3_stmt* row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
    }

    // The first column of the first row of a pragma.
    std::string Pragma(const char* sql) {
        sqlite3_stmt* row = nullptr;
        const bool answered =
            sqlite3_prepare_v2(db, sql, -1, &row, nullptr) == SQLITE_OK && sqlite3_step(row) == SQLITE_ROW;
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
        const bool sqliteError = db && sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE &&
                                 sqlite3_errcode(db) != SQLITE_ROW;
        std::string message = "The preference store " + file + " " + what + (sqliteError ? ": " : "") +
                              (sqliteError ? sqlite3_errmsg(db) : "");
        handle.reset();
        db = nullptr;
        throw std::runtime_error(message);
    }

    static constexpr const char* inUse = "is in use by another running copy of the game";

    std::string file;
    DatabaseHandle handle;
    sqlite3* db = nullptr;  // handle's connection
    // Declared after the connection, so they are finalised before it closes.
    std::unique_ptr<Statement> upsert, upsertBatch, erase, eraseAll;
};

// The writer thread: commits the batches handed to it, one transaction each, in the order they came.
class PreferenceStore::Writer {
public:
    explicit Writer(Database& db) : db(db), thread([this] { Run(); }) {}
    // Writes what was handed over last, then stops.
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Puts a batch after whatever waits to be written (or failed to be), to go in the next commit.
    void Hand(Batch batch) {
        {
            std::lock_guard lock(mutex);
            if (!next && !batch.clearAll && batch.changes.empty()) return;
            Merge(next, std::move(batch));
            due = true;
        }
        changed.notify_all();
    }

    // Once nothing is being written: what waits to be written (or failed to be), with a later batch after it,
    // for the caller to commit itself.
    Batch TakeBack(Batch later) {
        std::unique_lock lock(mutex);
        // A copy waiting to be made uses the connection the caller is about to commit on.
        changed.wait(lock, [this] { return !writing && !copyTo; });
        Merge(next, std::move(later));
        Batch batch = std::move(*next);
        next.reset();
        due = false;
        fault = SaveFault::None;
        return batch;
    }

    // Has the store file copied once the batches handed over before are written.
    void Copy(std::filesystem::path target) {
        {
            std::lock_guard lock(mutex);
            copyTo = std::move(target);
        }
        changed.notify_all();
    }

    // Keeps a batch the caller failed to commit, for the next save.
    void Keep(Batch batch) {
        std::lock_guard lock(mutex);
        KeepUnder(std::move(batch), db.fault);
    }

    bool Wait() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !writing && !due && !copyTo; });
        return fault == SaveFault::None;
    }

    std::optional<SaveFault> Outcome() {
        std::lock_guard lock(mutex);
        if (writing || due) return std::nullopt;
        return fault;
    }

private:
    // Keeps a batch that failed under whatever came since, for the next try (the lock held).
    void KeepUnder(Batch batch, SaveFault why) {
        std::optional<Batch> kept = std::move(batch);
        if (next) Merge(kept, std::move(*next));
        next = std::move(kept);
        fault = why;
    }

    // Puts a later batch after an earlier one (which it replaces when it clears everything).
    static void Merge(std::optional<Batch>& earlier, Batch later) {
        if (!earlier || later.clearAll) earlier = std::move(later);
        else earlier->Append(std::move(later));
    }

    void Run() {
        // A batch thread: waking it to write never takes the processor from the frame.
        const sched_param batchPriority{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batchPriority);
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return due || copyTo || stopping; });
            if (!due && copyTo) {
                const std::filesystem::path target = *copyTo;
                writing = true;
                lock.unlock();
                db.CopyTo(target);
                lock.lock();
                writing = false;
                if (copyTo == target) copyTo.reset();
                changed.notify_all();
                continue;
            }
            if (!due) return;
            Batch batch = std::move(*next);
            next.reset();
            due = false;
            writing = true;
            lock.unlock();
            const bool saved = Commit(db, batch);
            lock.lock();
            writing = false;
            fault = SaveFault::None;
            if (!saved) KeepUnder(std::move(batch), db.fault);
            changed.notify_all();
        }
    }

    Database& db;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Batch> next;  // waiting to be written
    bool due = false;           // `next` is to be written now (not only kept after a failure)
    std::optional<std::filesystem::path> copyTo;  // a copy of the file to be made, after `next`
    bool writing = false;
    SaveFault fault = SaveFault::None;  // why the last commit failed; its changes wait in `next`
    bool stopping = false;
    std::thread thread;  // last, so it starts once the rest is ready
};

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : path(file), database(std::make_unique<Database>(file)), entries(database->ReadAll()) {}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenIn(const std::filesystem::path& dataFolder) {
    // An empty store file beside the key of its sealed values was cut short, not made new: opening it would
    // start a new game over the save.
    const auto file = dataFolder / fileName;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored) && std::filesystem::file_size(file, ignored) == 0 &&
        std::filesystem::exists(dataFolder / EncryptedPreferenceStore::keyFileName, ignored))
        throw std::runtime_error("The preference store " + file.string() + " is empty, but the " +
                                 EncryptedPreferenceStore::keyFileName +
                                 " beside it says a save was made here: the save is damaged. Put back a copy of " +
                                 fileName + ", or move " + EncryptedPreferenceStore::keyFileName +
                                 " away to start a new game");
    return std::make_unique<PreferenceStore>(file);
}

PreferenceStore::~PreferenceStore() = default;

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto found = entries.find(key);
    return found == entries.end() || !found->second.value ? nullptr : &*found->second.value;
}

int PreferenceStore::GetInt(std::string_view key) const {
    const Value* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : 0;
}

std::string PreferenceStore::GetString(std::string_view key) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::Set(std::string_view key, Value value) {
    auto found = entries.find(key);
    if (found == entries.end()) {
        found = entries.emplace(std::string(key), Entry{}).first;
    } else if (found->second.value == value) {
        return;
    }
    found->second.value = std::move(value);
    MarkPending(found);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = entries.find(key);
    if (found == entries.end() || !found->second.value) return;
    found->second.value.reset();
    MarkPending(found);
}

void PreferenceStore::DeleteAll() {
    entries.clear();
    pendingKeys.clear();
    clearedAll = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : entries)
        if (entry.value) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void PreferenceStore::MarkPending(Entries::iterator entry) {
    if (entry->second.pending) return;
    entry->second.pending = true;
    pendingKeys.push_back(&*entry);
}

void PreferenceStore::Batch::Append(Batch&& later) {
    const size_t shift = bytes.size();
    bytes += later.bytes;
    for (Change c : later.changes) {
        c.key += shift;
        c.text += shift;
        changes.push_back(c);
    }
}

PreferenceStore::Batch PreferenceStore::TakePending() {
    Batch batch{clearedAll, {}, {}};
    size_t size = 0;
    for (const auto* pending : pendingKeys) {
        const std::string* text = pending->second.value ? std::get_if<std::string>(&*pending->second.value) : nullptr;
        size += pending->first.size() + (text ? text->size() : 0);
    }
    batch.bytes.reserve(size);
    batch.changes.reserve(pendingKeys.size());
    for (auto* pending : pendingKeys) {
        const auto& [key, entry] = *pending;
        Batch::Change c{batch.bytes.size(), key.size()};
        batch.bytes += key;
        if (const int* number = entry.value ? std::get_if<int>(&*entry.value) : nullptr) {
            c.kind = Batch::Change::Number;
            c.number = *number;
        } else if (entry.value) {
            const std::string& text = std::get<std::string>(*entry.value);
            c.kind = Batch::Change::Text;
            c.text = batch.bytes.size();
            c.textLength = text.size();
            batch.bytes += text;
        }
        batch.changes.push_back(c);
        if (entry.value)
            pending->second.pending = false;
        else
            entries.erase(entries.find(key));
    }
    pendingKeys.clear();
    clearedAll = false;
    return batch;
}

bool PreferenceStore::Commit(Database& database, Batch& batch) {
    // Keys in order write the file's tree front to back; of a key changed in several saves, the last change counts.
    auto& changes = batch.changes;
    const auto byKey = [&batch](const auto& a, const auto& b) { return batch.Key(a) < batch.Key(b); };
    std::stable_sort(changes.begin(), changes.end(), byKey);
    const auto last = std::unique(changes.rbegin(), changes.rend(),
                                  [&batch](const auto& a, const auto& b) { return batch.Key(a) == batch.Key(b); });
    changes.erase(changes.begin(), last.base());
    return database.Transaction([&batch](Database& db) {
        if (batch.clearAll && !db.EraseAll()) return false;
        std::vector<Row> rows;
        rows.reserve(batch.changes.size());
        for (const auto& c : batch.changes) {
            if (c.kind == Batch::Change::Number)
                rows.push_back({batch.Key(c), c.number});
            else if (c.kind == Batch::Change::Text)
                rows.push_back({batch.Key(c), batch.Text(c)});
            else if (!db.Erase(batch.Key(c)))
                return false;
        }
        return db.Write(rows);
    });
}

void PreferenceStore::SaveInBackground() {
    if (!clearedAll && pendingKeys.empty() && !writer) return;
    if (!writer) writer = std::make_unique<Writer>(*database);
    writer->Hand(TakePending());
}

bool PreferenceStore::Save() {
    // Committed here rather than on the writer, so that a save waited for costs no hand-over.
    Batch batch = writer ? writer->TakeBack(TakePending()) : TakePending();
    if (!batch.clearAll && batch.changes.empty()) return true;
    if (Commit(*database, batch)) return true;
    if (!writer) writer = std::make_unique<Writer>(*database);
    writer->Keep(std::move(batch));
    return false;
}

bool PreferenceStore::WaitForSaves() { return !writer || writer->Wait(); }

std::optional<PreferenceStore::SaveFault> PreferenceStore::SaveOutcome() const {
    return writer ? writer->Outcome() : SaveFault::None;
}

std::filesystem::path PreferenceStore::copyFile() const {
    return path.parent_path() / (path.stem().string() + "-copy" + path.extension().string());
}

void PreferenceStore::KeepCopy() {
    if (!writer) writer = std::make_unique<Writer>(*database);
    writer->Copy(copyFile());
}
