/*
 * Checks the four texts that carry the house between sessions: the layout, the placed decorations,
 * the stocks and the unlock flags. Commas part the values, and an exclamation mark parts one
 * placed decoration or one set's stocks from the next. The tests write the texts and read them
 * back, feed in broken ones, and then go through the preference store to see what a load, a reset
 * and a new game leave there. No window is opened; the house map is taken straight from the
 * decorating menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SaveLoad.h"
#include "castle/DecoMenu.h"
#include "map/CustomMap.h"
#include "platform/EncryptedPreferenceStore.h"
#include "support/GameTest.h"

namespace {
class DecoSaveTest : public GameTest {
protected:
    DecoSaveTest() { sl().currentQuest = 52; }

    DecoMenu& deco() { return *sl().DecoMenuOf(); }
    CustomMap& house() { return *deco().houseMaps[DecoMenu::decoratedHouse]; }
    // Builds a full layout of 100 kinds with 0 on the tiles other than 55. Layout(17) is 55 zeros,
    // then 17, then 44 zeros.
    std::string Layout(int kind) {
        std::string text;
        for (int t = 0; t < 100; ++t) text += (t ? "," : "") + std::to_string(t == 55 ? kind : 0);
        return text;
    }
};
}  // namespace

TEST_F(DecoSaveTest, TheFourTextsComeBackAsTheyWent) {
    house().decos = {{0, 1, 72}, {1, 13, 44}};
    house().SetTile(55, 17);
    deco().woodDecos[2]->decoQuantity = 3;
    deco().treeHouseDecos[0]->decoQuantity = 1;
    deco().decoTypeUnlocked = {1, 0};
    // All four texts are taken before anything is cleared, since they are built from the live
    // state that the next steps wipe.
    const std::string layout = deco().GetDecoLayoutString(), placed = deco().GetCurrDecosString(),
                      inv = deco().GetDecoInventoryString(), unlock = deco().GetDecoTypeUnlockedString();
    EXPECT_EQ(placed, "0,1,72!1,13,44");
    // The first eight characters cover the first four wood stocks; the 3 stands at index 2, where
    // it was set.
    EXPECT_EQ(inv.substr(0, 8), "0,0,3,0,");
    // The mark in front shows that the 1 opens the second set's part, so it belongs to the first
    // tree house decoration.
    EXPECT_NE(inv.find("!1,0,"), std::string::npos) << inv;
    EXPECT_EQ(unlock, "1,0");
    // The live state is wiped so that the values found after loading can only have come from the
    // texts.
    house().decos.clear();
    house().SetTile(55, 0);
    deco().ResetDecoQuantities();
    deco().decoTypeUnlocked = {0, 0};
    EXPECT_EQ(deco().GetCurrDecosString(), "") << "nothing placed";
    deco().LoadAllDecoStuff(layout, placed, inv, unlock);
    EXPECT_EQ(house().decos, (std::vector<Vec3>{{0, 1, 72}, {1, 13, 44}}));
    EXPECT_EQ(house().GetMapInt()[55], 17);
    EXPECT_EQ(deco().woodDecos[2]->decoQuantity, 3);
    EXPECT_EQ(deco().treeHouseDecos[0]->decoQuantity, 1);
    EXPECT_EQ(deco().decoTypeUnlocked, (std::vector<int>{1, 0}));
}

// The texts come from a save or from the backend: what does not name a decoration of its set on a tile of the
// house is dropped, and the rest is taken in order.
TEST_F(DecoSaveTest, MalformedAndHostilePartsAreDroppedAndTheRestKept) {
    struct Case { const char* placed; std::vector<Vec3> kept; };
    const Case cases[] = {
        {"", {}},
        {"0,1,72", {{0, 1, 72}}},
        {"0,1,72!0,99,50!0,8,78", {{0, 1, 72}, {0, 8, 78}}},
        {"0,1,100!0,1,-1!2,1,5!-1,1,5", {}},
        {"0,1!0,1,5,6!a,b,c!0,1,7x!!0,,5", {}},
        {"1,13,44!", {{1, 13, 44}}},
    };
    // The house starts with a decoration no case keeps, so a load that left the old list in place
    // would show. In the third case item 99 is dropped and its neighbours stay; in the fourth,
    // tiles 100 and -1 and sets 2 and -1 are out of range. The fifth has parts with too few or too
    // many fields, or fields that are not whole numbers.
    for (const Case& c : cases) {
        house().decos = {{0, 4, 18}};
        deco().LoadAllDecoStuff(Layout(0), c.placed, "", "");
        EXPECT_EQ(house().decos, c.kept) << c.placed;
    }
    // A layout is taken only with a kind for every tile.
    deco().LoadAllDecoStuff(Layout(11), "", "", "");
    EXPECT_EQ(house().GetMapInt()[55], 11);
    // These hold 101 kinds, 99 kinds and none. Tile 55 must keep the 11 from the last good layout.
    for (const std::string& wrong : {Layout(17) + ",0", Layout(17).substr(2), std::string()}) {
        deco().LoadAllDecoStuff(wrong, "", "", "");
        EXPECT_EQ(house().GetMapInt()[55], 11) << wrong.size();
    }
    // Stocks: a short part leaves the rest, an empty one reads 0, none below 0.
    for (const auto* set : {&deco().woodDecos, &deco().treeHouseDecos})
        for (const auto& d : *set) d->decoQuantity = 7;
    // The wood part gives 5, then -3 held at 0, and says nothing of the third stock, which stays
    // 7. The tree house part is empty: its first stock reads 0 and its second stays 7.
    deco().LoadAllDecoStuff(Layout(0), "", "5,-3!", "");
    EXPECT_EQ(deco().woodDecos[0]->decoQuantity, 5);
    EXPECT_EQ(deco().woodDecos[1]->decoQuantity, 0);
    EXPECT_EQ(deco().woodDecos[2]->decoQuantity, 7);
    EXPECT_EQ(deco().treeHouseDecos[0]->decoQuantity, 0);
    EXPECT_EQ(deco().treeHouseDecos[1]->decoQuantity, 7);
    // Unlock flags: an empty element leaves its flag, elements past the two sets are ignored.
    deco().decoTypeUnlocked = {0, 1};
    deco().LoadAllDecoStuff(Layout(0), "", "", "1,,1");
    EXPECT_EQ(deco().decoTypeUnlocked, (std::vector<int>{1, 1}));
    // The 0 is taken, the x is no number and leaves the second flag at 1, and the last two
    // elements have no set.
    deco().LoadAllDecoStuff(Layout(0), "", "", "0,x,1,1");
    EXPECT_EQ(deco().decoTypeUnlocked, (std::vector<int>{0, 1}));
}

// A load writes nothing: a quit before the next save finds the store as the last save left it.
TEST_F(DecoSaveTest, ALoadWritesNothingBackAndAnEmptyHouseStaysEmpty) {
    sl().SetUpNewGame(false);
    // The quest is set again after the new game setup, which starts at quest 0.
    sl().currentQuest = 52;
    sl().gameActive = true;
    deco().woodDecos[5]->decoQuantity = 2;
    deco().decoTypeUnlocked = {1, 0};
    house().decos.clear();
    sl().SaveAllInfoSecure();
    // The store is read only once the local save has finished; before that it could still hold the
    // earlier texts.
    ASSERT_TRUE(sl().WaitForLocalSave());
    auto& store = EncryptedPreferenceStore::Shared();
    EXPECT_EQ(store.GetString("CurrDecos"), "");
    // The junk part works as a marker: a load that wrote its result back would store the text
    // without it.
    store.SetString("CurrDecos", "0,1,72!junk");
    const std::string inv = store.GetString("DecoInv");
    // With the stocks emptied, the 2 expected below has to come from the store.
    deco().ResetDecoQuantities();
    sl().LoadAllInfoSecure();
    EXPECT_EQ(store.GetString("CurrDecos"), "0,1,72!junk") << "nothing written during the load";
    EXPECT_EQ(store.GetString("DecoInv"), inv);
    EXPECT_EQ(house().decos, (std::vector<Vec3>{{0, 1, 72}}));
    EXPECT_EQ(deco().woodDecos[5]->decoQuantity, 2);
    store.SetString("CurrDecos", "");
    sl().LoadAllInfoSecure();
    EXPECT_TRUE(house().decos.empty()) << "an empty house is not given the default decorations";
}

TEST_F(DecoSaveTest, TheResetAndANewGameStoreTheDefaultHouse) {
    auto& store = EncryptedPreferenceStore::Shared();
    house().decos = {{1, 2, 33}};
    deco().woodDecos[0]->decoQuantity = 4;
    sl().ResetDecoHouse();
    EXPECT_EQ(store.GetString("CurrDecos"), "0,1,72!0,8,78!0,4,18!0,6,12!0,5,22");
    // Only zeros and separators may occur, so the check does not depend on how many decorations a
    // set has.
    EXPECT_EQ(store.GetString("DecoInv").find_first_not_of("0,!"), std::string::npos) << "every stock empty";
    EXPECT_EQ(store.GetString("DecoLayout"), deco().GetDecoLayoutString());
    // The reset has already stored this key, so it is deleted to show that the new game writes it.
    store.DeleteKey("DecoLayout");
    sl().SetUpNewGame(true);
    EXPECT_TRUE(store.HasKey("DecoLayout")) << "a new game stores its house at quest 0";
}
