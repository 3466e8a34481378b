#include <gtest/gtest.h>

#include "RecordCache.h"

namespace {
Fields Gold(int amount) { return {{"gold", FieldValue::Int(amount)}}; }
}  // namespace

TEST(RecordCache, HoldsEachRecordAtItsVersionOnlyAndForgetsTheLeastRecentlySavedPastItsBudget) {
    // Each record costs its bytes and about a hundred bytes a field: four of 1,000 bytes fit, a fifth does not.
    RecordCache cache(4500);
    for (int userid = 1; userid <= 4; ++userid) cache.Keep(userid, "user_town", 2, Gold(userid), 1000);
    EXPECT_EQ(cache.Take(1, "user_town", 2), Gold(1));
    EXPECT_EQ(cache.Take(1, "user_town", 2), std::nullopt) << "taken out while its save runs";
    // Held at another version than the file's: forgotten, not given.
    EXPECT_EQ(cache.Take(2, "user_town", 3), std::nullopt);
    EXPECT_EQ(cache.Take(2, "user_town", 2), std::nullopt);
    EXPECT_EQ(cache.Take(3, "user_mapMode", 2), std::nullopt) << "another record of the same player";

    cache.Keep(5, "user_town", 2, Gold(5), 1000);
    cache.Keep(6, "user_town", 2, Gold(6), 1000);
    cache.Keep(7, "user_town", 2, Gold(7), 1000);
    EXPECT_EQ(cache.Take(3, "user_town", 2), std::nullopt) << "the least recently saved goes first";
    EXPECT_EQ(cache.Take(7, "user_town", 2), Gold(7));

    cache.Keep(8, "user_town", 2, Gold(8), 5000);
    EXPECT_EQ(cache.Take(8, "user_town", 2), std::nullopt) << "a record past the whole budget is never held";
    EXPECT_EQ(cache.Take(6, "user_town", 2), Gold(6)) << "and forgets nothing else";
}
