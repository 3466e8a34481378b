/*
 * Works out in memory what a save or a restore changes in a record, along with the undo that leads
 * back. MergeSave and ChangeTo build the change through Write, and CheckLimits weighs its deltas
 * against the caps. Changed applies a change forwards, Undone takes one back, and OldestKept
 * decides how far back the undos reach.
 */
#include "RecordHistory.h"

#include <algorithm>
#include <limits>

#include "ServiceError.h"
#include "Store.h"

// A number counts as 8 bytes and a text as its length, plus the name: an integer "hp" costs 10,
// and "nick" holding "Bob" costs 7.
int64_t FieldBytes(const std::string& name, const FieldValue& value) {
    return int64_t(name.size()) + (value.type == FieldValue::Type::Text ? int64_t(value.s.size()) : 8);
}

int64_t FieldsBytes(const Fields& fields) {
    int64_t bytes = 0;
    for (auto& [name, value] : fields) bytes += FieldBytes(name, value);
    return bytes;
}

nlohmann::json Undo::ToJson() const { return {{"set", FieldsToJson(set)}, {"absent", absent}}; }

Undo Undo::FromJson(const nlohmann::json& j) {
    return {FieldsFromJson(j.at("set")), j.at("absent").get<std::vector<std::string>>()};
}

int64_t Undo::Bytes() const {
    int64_t bytes = FieldsBytes(set);
    for (const std::string& name : absent) bytes += int64_t(name.size());
    return bytes;
}

// The undo must be the one made for exactly this state, so several are applied newest first.
Fields Undone(Fields state, const Undo& undo) {
    for (auto& [name, value] : undo.set) state[name] = value;
    for (const std::string& name : undo.absent) state.erase(name);
    return state;
}

Fields Changed(Fields state, const RecordChange& change) {
    for (auto& [name, value] : change.written) state[name] = value;
    for (const std::string& name : change.removed) state.erase(name);
    return state;
}

namespace {
// Notes the new value of a field that held `before` (none: it was absent).
void Write(RecordChange& change, const std::string& name, const FieldValue* before, const FieldValue& value) {
    // To be called once per field in a change, or its bytes would count twice. Replacing "ab" by
    // "abcde" adds 3 to bytesDelta, as the name cancels out.
    change.written[name] = value;
    change.bytesDelta += FieldBytes(name, value);
    if (before) {
        change.bytesDelta -= FieldBytes(name, *before);
        change.undo.set[name] = *before;
    } else {
        change.fieldsDelta += 1;
        change.undo.absent.push_back(name);
    }
}
}  // namespace

const RecordVersion& KeptVersion(const std::vector<RecordVersion>& versions, int64_t version) {
    auto it = std::find_if(versions.begin(), versions.end(), [&](const RecordVersion& v) { return v.version == version; });
    if (it == versions.end()) throw ServiceError(ErrorCode::ObjectNotFound, "version " + std::to_string(version) + " is not kept");
    return *it;
}

RecordChange MergeSave(const Fields& old, const Fields& sets, const std::map<std::string, int64_t>& increments) {
    Fields next;
    for (auto& [field, value] : sets) {
        auto it = old.find(field);
        if (it != old.end() && it->second.type != value.type)
            throw ServiceError(ErrorCode::IncorrectType, "field " + field + " has another type");
        next[field] = value;
    }
    for (auto& [field, by] : increments) {
        // An increment builds on a value set in the same save, then on the stored one, then on 0:
        // stored 5, set to 10 and incremented by 3 gives 13.
        FieldValue v = FieldValue::Int(0);
        if (auto n = next.find(field); n != next.end()) v = n->second;
        else if (auto o = old.find(field); o != old.end()) v = o->second;
        if (v.type != FieldValue::Type::Int) throw ServiceError(ErrorCode::IncorrectType, "field " + field + " is not an integer");
        int64_t sum = v.i + by;
        if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
            throw ServiceError(ErrorCode::ValidationError, "increment out of range");
        next[field] = FieldValue::Int(sum);
    }
    RecordChange change;
    for (auto& [field, value] : next) {
        auto it = old.find(field);
        Write(change, field, it == old.end() ? nullptr : &it->second, value);
    }
    return change;
}

RecordChange ChangeTo(const Fields& current, const Fields& target) {
    RecordChange change;
    for (auto& [field, value] : target) {
        auto it = current.find(field);
        // Equal fields are skipped, so the undo holds only real differences, whereas MergeSave
        // writes each field it is given.
        if (it == current.end()) Write(change, field, nullptr, value);
        else if (!(it->second == value)) Write(change, field, &it->second, value);
    }
    for (auto& [field, value] : current) {
        if (target.count(field)) continue;
        change.removed.push_back(field);
        change.undo.set[field] = value;
        change.bytesDelta -= FieldBytes(field, value);
        change.fieldsDelta -= 1;
    }
    return change;
}

void CheckLimits(const RecordChange& change, int64_t fields, int64_t bytes, const RecordLimits& limits) {
    // Only growth is refused, so a record already over a cap can still be changed or made smaller.
    if (change.fieldsDelta > 0 && fields + change.fieldsDelta > int64_t(limits.maxFields))
        throw ServiceError(ErrorCode::ObjectTooLarge, "too many fields");
    if (change.bytesDelta > 0 && bytes + change.bytesDelta > int64_t(limits.maxBytes))
        throw ServiceError(ErrorCode::ObjectTooLarge, "the record would be too large");
}

int64_t OldestKept(const std::vector<std::pair<int64_t, int64_t>>& versions, const KeptVersions& kept,
                   int64_t recordBytes) {
    // Versions start at 1, so 0 makes the caller's "older than" delete nothing.
    if (versions.empty()) return 0;
    int64_t budget = int64_t(kept.sizeTimes) * std::max(recordBytes, kept.minimumBytes);
    int64_t oldest = versions.front().first, used = 0;
    for (size_t k = 0; k < versions.size() && int(k) < kept.count; ++k) {
        // With a budget of 100 and sizes 80, 15 and 10 for versions 9, 8 and 7, the sum reaches 95
        // at 8 and 105 at 7, so 8 is the oldest kept.
        used += versions[k].second;
        // The newest version always stays, however large the save that made it.
        if (k > 0 && used > budget) break;
        oldest = versions[k].first;
    }
    return oldest;
}
