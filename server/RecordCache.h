#pragma once
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FieldValue.h"

// The kept versions of a record: each one's number and the bytes of its undo, newest first.
using KeptSizes = std::vector<std::pair<int64_t, int64_t>>;

// What is known of a record at one version: its fields and its kept versions.
struct KnownRecord {
    Fields fields;
    KeptSizes versions;
};

// The records saved last, each with the version it holds, so that the next save of one skips reading the whole
// record and its kept versions while the file still holds that version (a record another server saved since is
// read anew). Shared by the store's writer, which takes, and the thread that answers, which keeps; bounded by the
// bytes it holds.
class RecordCache {
public:
    explicit RecordCache(int64_t budgetBytes) : budget(budgetBytes) {}

    // Takes the record out when it is held at `version`; a record held at another version is forgotten.
    std::optional<KnownRecord> Take(int userid, const std::string& name, int64_t version);
    // Holds the record at `version` (of `bytes` bytes in the caps), forgetting the least recently saved ones past
    // the budget.
    void Keep(int userid, const std::string& name, int64_t version, KnownRecord record, int64_t bytes);

private:
    struct Held {
        int userid;
        std::string name;
        int64_t version;
        KnownRecord record;
        int64_t cost;
    };
    using Key = std::pair<int, std::string>;
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<std::string>()(k.second) * 31 + size_t(k.first); }
    };
    void Forget(std::list<Held>::iterator it);

    std::mutex mutex;
    int64_t budget;
    int64_t used = 0;
    // The most recently saved first.
    std::list<Held> held;
    std::unordered_map<Key, std::list<Held>::iterator, KeyHash> byKey;
};
