/*
 * Parses small sprite sheets from text and checks the frames, pixels and error messages that come
 * back. Good text is read pixel by pixel through the frames' place in their picture; faulty text
 * must throw a std::runtime_error whose message names the source and the line. Loading by name is
 * tried only with a set that does not exist.
 */
#include <gtest/gtest.h>

#include "platform/Sprite.h"

TEST(SpriteSets, TextGridsReadTheirPaletteAndFrames) {
    const SpriteSet set = SpriteSets::ParseTextGrid("coin", R"(# a spinning coin
size 3 2
pivot 0.5 0
colors
y ffd700
k 00000080
frame
.y.
yky
frame
y..
..y
)", "coin.txt");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].width, 3);
    EXPECT_EQ(set[0].height, 2);
    EXPECT_EQ(set[0].pivot, (Vec2{0.5f, 0.f}));
    // A pixel is found by adding the frame's own x and y, with row 0 the first text row. Six hex
    // digits gain a full alpha, so ffd700 reads 0xffd700ff.
    EXPECT_EQ(set[0].picture->At(set[0].x + 1, set[0].y + 0), 0xffd700ffu);
    EXPECT_EQ(set[0].picture->At(set[0].x + 1, set[0].y + 1), 0x00000080u);
    EXPECT_EQ(set[0].picture->At(set[0].x + 0, set[0].y + 0), 0u);
    EXPECT_EQ(set[1].picture->At(set[1].x + 2, set[1].y + 1), 0xffd700ffu);
    EXPECT_THROW(set[2], std::out_of_range);
}

TEST(SpriteSets, FaultsNameTheFileAndLine) {
    struct Case { const char* text; const char* expected; };
    for (auto [text, expected] : {
             Case{"size 2 1\nframe\nab\n", "coin.txt:3: letter 'a'"},
             Case{"size 2 1\nframe\n...\n", "coin.txt:3: a row of 3"},
             Case{"size 2 2\nframe\n..\n", "coin.txt:3: the last frame has 1 rows"},
             Case{"frame\n..\n", "coin.txt:1: a frame before the size"},
             Case{"size 2 1\ncolors\nab 123\n", "coin.txt:3: a colour line"},
             Case{"size 1 1\nframe\n.\nsize 3 2\n", "coin.txt:4: a second size line"},
             Case{"size 1000000000 1\n", "coin.txt:1: size needs a width and a height from 1 to 1024"},
             Case{"size 1 1\nppu 1e-45\nframe\n.\n", "coin.txt:2: ppu needs a number from"},
         }) {
        try {
            SpriteSets::ParseTextGrid("coin", text, "coin.txt");
            // Records the miss without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteSets, AMissingSetFailsWithItsName) {
    try {
        SpriteSets::Load("no_such_hero");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_hero"), std::string::npos);
    }
}
