#include <gtest/gtest.h>

#include "RecordCache.h"

namespace {
KnownRecord Gold(int amount) { return {{{"gold", FieldValue::Int(amount)}}, {{2, 16}}}; }

// The gold held, or -1 when nothing is given.
int Taken(RecordCache& cache, int userid, const std::string& name, int64_t version) {
    auto record = cache.Take(userid, name, version);
    return record ? int(record->fields.at("gold").i) : -1;
}
}  // namespace

TEST(RecordCache, HoldsEachRecordAtItsVersionOnlyAndForgetsTheLeastRecentlySavedPastItsBudget) {
    // Each record costs its bytes and about a hundred bytes a field: four of 1,000 bytes fit, a fifth does not.
    RecordCache cache(4500);
    for (int userid = 1; userid <= 4; ++userid) cache.Keep(userid, "user_town", 2, Gold(userid), 1000);
    EXPECT_EQ(Taken(cache, 1, "user_town", 2), 1);
    EXPECT_EQ(Taken(cache, 1, "user_town", 2), -1) << "taken out while its save runs";
    // Held at another version than the file's: forgotten, not given.
    EXPECT_EQ(Taken(cache, 2, "user_town", 3), -1);
    EXPECT_EQ(Taken(cache, 2, "user_town", 2), -1);
    EXPECT_EQ(Taken(cache, 3, "user_mapMode", 2), -1) << "another record of the same player";

    cache.Keep(5, "user_town", 2, Gold(5), 1000);
    cache.Keep(6, "user_town", 2, Gold(6), 1000);
    cache.Keep(7, "user_town", 2, Gold(7), 1000);
    EXPECT_EQ(Taken(cache, 3, "user_town", 2), -1) << "the least recently saved goes first";
    EXPECT_EQ(Taken(cache, 7, "user_town", 2), 7);

    cache.Keep(8, "user_town", 2, Gold(8), 5000);
    EXPECT_EQ(Taken(cache, 8, "user_town", 2), -1) << "a record past the whole budget is never held";
    EXPECT_EQ(Taken(cache, 6, "user_town", 2), 6) << "and forgets nothing else";
}
