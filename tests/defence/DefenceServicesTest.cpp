/*
 * Checks on small kingdoms in memory that stars on earlier levels never make the kingdom beaten,
 * and that the grid is joined row after row.
 */
#include <gtest/gtest.h>

#include "defence/CustomDefMap.h"

TEST(CustomDefMap, TheLastLevelIsBeatenWithOneStarAndTheGridFlattensByRows) {
    CustomDefMap kingdom;
    EXPECT_FALSE(kingdom.IsLastLevelBeat());
    kingdom.defLevels.resize(3);
    kingdom.defLevels[0].stars = 3;
    EXPECT_FALSE(kingdom.IsLastLevelBeat());
    kingdom.defLevels[2].stars = 1;
    EXPECT_TRUE(kingdom.IsLastLevelBeat());
    kingdom.mapRows = {{1, 2}, {3, 4}};
    EXPECT_EQ(kingdom.GetMapInt(), (std::vector<int>{1, 2, 3, 4}));
}
