/*
 * Pairs a list, newest first, with a map into it; both change together under the mutex, and `used`
 * stays the sum of the held costs.
 */
#include "RecordCache.h"

namespace {
// What a field costs in memory beyond its bytes in the caps (the map's node and the strings' headers).
constexpr int64_t fieldOverhead = 96;
}  // namespace

std::optional<KnownRecord> RecordCache::Take(int userid, const std::string& name, int64_t version) {
    std::lock_guard lock(mutex);
    auto it = byKey.find({userid, name});
    if (it == byKey.end()) return std::nullopt;
    std::optional<KnownRecord> record;
    if (it->second->version == version) record = std::move(it->second->record);
    // Dropped in either case: a match has been moved out, and another version is stale.
    Forget(it->second);
    return record;
}

void RecordCache::Keep(int userid, const std::string& name, int64_t version, KnownRecord record, int64_t bytes) {
    std::lock_guard lock(mutex);
    if (auto it = byKey.find({userid, name}); it != byKey.end()) Forget(it->second);
    int64_t cost = bytes + fieldOverhead * int64_t(record.fields.size()) +
                   int64_t(sizeof(KeptSizes::value_type) * record.versions.size());
    // Checked before evicting, so an oversized record does not empty the cache.
    if (cost > budget) return;
    while (used + cost > budget) Forget(std::prev(held.end()));
    held.push_front({userid, name, version, std::move(record), cost});
    byKey[{userid, name}] = held.begin();
    used += cost;
}

void RecordCache::Forget(std::list<Held>::iterator it) {
    used -= it->cost;
    // The map entry goes first, since its key is read from the list entry.
    byKey.erase({it->userid, it->name});
    held.erase(it);
}
