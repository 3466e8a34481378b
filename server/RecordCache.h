#pragma once
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "FieldValue.h"

// The records the store's writer saved last, each with the version it holds, so that the next save of one skips
// reading the whole record while the file still holds that version (a record another server saved since is read
// anew). Used by the writer's thread alone; bounded by the bytes of the records it holds.
class RecordCache {
public:
    explicit RecordCache(int64_t budgetBytes) : budget(budgetBytes) {}

    // Takes the record out when it is held at `version`; a record held at another version is forgotten.
    std::optional<Fields> Take(int userid, const std::string& name, int64_t version);
    // Holds the record at `version` (of `bytes` bytes in the caps), forgetting the least recently saved ones past
    // the budget.
    void Keep(int userid, const std::string& name, int64_t version, Fields fields, int64_t bytes);

private:
    struct Held {
        int userid;
        std::string name;
        int64_t version;
        Fields fields;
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
