#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FieldValue.h"

struct RecordVersion;

// How much of a record's past is kept: the newest `count` versions, and never more than `sizeTimes` the record's
// size (a small record counts as `minimumBytes`, so its few small saves are all kept).
struct KeptVersions {
    int count = 20;
    int sizeTimes = 4;
    int64_t minimumBytes = 16 * 1024;
};

// The caps of one record: its number of fields and the bytes of their names and values.
struct RecordLimits {
    size_t maxFields = 2048;
    size_t maxBytes = 1024 * 1024;
};

// The bytes a field counts for in the caps: its name, and its text or eight for a number.
int64_t FieldBytes(const std::string& name, const FieldValue& value);
int64_t FieldsBytes(const Fields& fields);

// What puts a record back as it was before one save: the old values of the fields the save changed, and the
// fields it added. A version keeps only this, so a small save of a large record costs what the save changes.
struct Undo {
    Fields set;
    std::vector<std::string> absent;

    nlohmann::json ToJson() const;
    static Undo FromJson(const nlohmann::json& j);
    int64_t Bytes() const;
};

// The record as it was before the save that the undo belongs to.
Fields Undone(Fields state, const Undo& undo);

// What a save or a restore does to a record, worked out from the old values of the fields it touches alone.
struct RecordChange {
    Fields written;
    std::vector<std::string> removed;
    Undo undo;
    int64_t bytesDelta = 0;
    int64_t fieldsDelta = 0;
};

// The record `state` once the change is made.
Fields Changed(Fields state, const RecordChange& change);

// Merges sets and increments into the old values of their fields (`old` holds those that exist). Throws
// ServiceError IncorrectType when a field would change type or an increment meets a non-integer, and
// ValidationError when an increment leaves 32 bits.
RecordChange MergeSave(const Fields& old, const Fields& sets, const std::map<std::string, int64_t>& increments);
// What turns the whole record `current` into `target`.
RecordChange ChangeTo(const Fields& current, const Fields& target);
// Throws ServiceError ObjectTooLarge when the record, with `fields` fields of `bytes` bytes before the change,
// would pass a cap.
void CheckLimits(const RecordChange& change, int64_t fields, int64_t bytes, const RecordLimits& limits);

// The kept version of that number among the versions (of Store::RecordVersions); throws ServiceError ObjectNotFound
// when it is not kept.
const RecordVersion& KeptVersion(const std::vector<RecordVersion>& versions, int64_t version);

// Of the kept versions (version and undo bytes, newest first) of a record of `recordBytes`, the oldest to keep.
int64_t OldestKept(const std::vector<std::pair<int64_t, int64_t>>& versions, const KeptVersions& kept,
                   int64_t recordBytes);
