/*
 * Checks the pop-ups that follow changes in the game state: the risen stats, gained items, gold
 * and gems, a new hero, blinking images, and the marker that picks entries in the blacksmith's
 * lists. Most tests call SaveLoad or a menu, then step the scene frame by frame and read the
 * texts, sprites, colours and scales of the scene's objects. The expected values rest on how long
 * the animations take, so the frame length passed to the run calls matters. In the marker test the
 * order of the cases matters too, as the menu keeps its choice from one case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "castle/BlackSmithMenu.h"
#include "castle/CraftItem.h"
#include "castle/DecorMenuItem.h"
#include "castle/Forge_WeaponChoice.h"
#include "core/Ability.h"
#include "core/FadeObject.h"
#include "core/GoldGain.h"
#include "core/Helpers.h"
#include "core/HeroUnlock.h"
#include "core/ItemGain.h"
#include "core/SaveLoad.h"
#include "core/Selector.h"
#include "core/UpStatMenu.h"
#include "platform/Collider2D.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {
constexpr double frame = 1.0 / 60.0;

// The pop-ups of the real scene, fed by the game state.
class PopUpsTest : public GameTest {
protected:
    UpStatMenu& stats() { return *sl().upStatMenu; }
    // Which stats are lit up now.
    std::vector<size_t> Lit() {
        // The indexes come out in rising order whatever the order of lighting, so PopOrder is the
        // one to ask about sequence.
        std::vector<size_t> lit;
        for (size_t k = 0; k < stats().stats.size(); ++k)
            if (stats().stats[k]->color == UpStatMenu::highlight) lit.push_back(k);
        return lit;
    }
    // The stats in the order they start to swell, over a time.
    std::vector<size_t> PopOrder(double seconds) {
        // A stat counts as swelling while its scale is above 1. It stays so for many frames, so an
        // index is added only when it differs from the last one: 0, 0, 0, 2, 2 becomes 0, 2. Two
        // pops in a row of the same stat would therefore read as one.
        std::vector<size_t> order;
        for (int f = 0; f < static_cast<int>(seconds / frame); ++f) {
            // The scales are read before the frame runs, so a pop already under way at the call is
            // caught.
            for (size_t k = 0; k < stats().stats.size(); ++k) {
                const bool swelling = stats().stats[k]->object().localScale().x > 1.f;
                if (swelling && (order.empty() || order.back() != k)) order.push_back(k);
            }
            RunFrames(1, frame);
        }
        return order;
    }
};
}  // namespace

// Indexes 0, 2, 4, 7 and 8 rise here, and the star count goes from 1 to 2. A lit stat shows the
// old value and the difference, as in 8 to 9.5 giving "8+1.5", while a stat whose turn has not
// come shows the old value alone. Four pops of twenty 0.02 s steps take at least 1.6 s, and the
// 3.5 s watched leave room for steps stretched to whole frames.
TEST_F(PopUpsTest, AStarUpgradeShowsTheOldStatsThenLightsEachRiseInTurn) {
    //                            hp  mp  att pdef mdef agi luck acc power level stars
    const std::vector<float> before{40, 10, 8, 5, 5, 3, 1, 2, 120, 7, 1};
    const std::vector<float> after{52, 10, 9.5f, 5, 6, 3, 1, 4, 150, 7, 2};
    sl().OpenSetUpStatsMenu(before, after, "hero0_face", 1);
    EXPECT_TRUE(stats().object().shownSelf());
    EXPECT_EQ(stats().stats[0]->text, "40+12");  // the first rise lights up at once
    EXPECT_EQ(stats().stats[2]->text, "8");
    EXPECT_EQ(stats().stats[8]->text, "120");
    EXPECT_TRUE(stats().stars[0]->object().shownSelf());
    EXPECT_TRUE(stats().stars[1]->object().shownSelf());  // the new star, popping
    EXPECT_GT(stats().stars[1]->object().localScale().x, 1.f);
    EXPECT_FALSE(stats().stars[2]->object().shownSelf());
    // The call that ends in 1 shows type sprite 0, and the one in the next test that ends in 0
    // shows type sprite 1.
    EXPECT_EQ(stats().attImage->sprite, stats().attTypeSprites[0]);
    EXPECT_EQ(Lit(), (std::vector<size_t>{0}));

    // Each pop takes ten steps of 0.02 s up and ten down, each step at least a frame.
    EXPECT_EQ(PopOrder(3.5), (std::vector<size_t>{0, 2, 4, 8}));
    EXPECT_EQ(Lit(), (std::vector<size_t>{0, 2, 4, 8}));
    EXPECT_EQ(stats().stats[2]->text, "8+1.5");
    EXPECT_EQ(stats().stats[4]->text, "5+1");
    EXPECT_EQ(stats().stats[7]->text, "2");  // accuracy is never lit
    EXPECT_EQ(stats().stats[8]->text, "120");  // power and level light up without a difference
    for (const auto& stat : stats().stats) EXPECT_EQ(stat->object().localScale().x, 1.f);
}

TEST_F(PopUpsTest, ALevelRisePopsFirstAndEqualListsLightNothing) {
    const std::vector<float> same{40, 10, 8, 5, 5, 3, 1, 2, 120, 7, 2};
    std::vector<float> levelled = same;
    // Only the level differs, so it is the one stat to pop, and its text stays at the old 7.
    levelled[9] = 8;
    sl().OpenSetUpStatsMenu(same, levelled, "hero1_face", 0);
    EXPECT_EQ(stats().attImage->sprite, stats().attTypeSprites[1]);
    EXPECT_EQ(PopOrder(1.0), (std::vector<size_t>{9}));
    EXPECT_EQ(stats().stats[9]->text, "7");
    sl().OpenSetUpStatsMenu(same, same, "hero1_face", 0);  // colours reset
    EXPECT_EQ(PopOrder(1.0), std::vector<size_t>{});
    EXPECT_EQ(Lit(), std::vector<size_t>{});
    // A count of two stars shows stars 0 and 1, also when nothing has risen.
    EXPECT_TRUE(stats().stars[1]->object().shownSelf());
    EXPECT_FALSE(stats().stars[2]->object().shownSelf());
}

TEST_F(PopUpsTest, ItemGainsPopEachPictureOnceThenHide) {
    ItemGain& gain = *sl().itemGainObj;
    const std::vector<std::shared_ptr<Item>> three = {sl().inventory[2], sl().inventory[5], sl().inventory[9]};
    sl().AddItem(three);
    // A name is noted only when it changes, so the three items need different pictures to be told
    // apart.
    std::vector<std::string> shown;
    int frames = 0;
    // The limit of 600 frames ends the loop even if the window never hides.
    while (gain.object().shownSelf() && frames < 600) {
        const std::string name = gain.itemImage->sprite.name;
        if (shown.empty() || shown.back() != name) shown.push_back(name);
        // Frames of 0.02 s match the length of a step, so each step takes one frame and three
        // pictures take 3 * 30 = 90.
        RunFrames(1, 0.02);
        ++frames;
    }
    // The loop below indexes shown up to 2, so a wrong size has to stop the test here.
    ASSERT_EQ(shown.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(shown[k], SpriteOf(three[k]->itemImage).name) << k;
    // Fifteen steps of 0.02 s up and fifteen down a picture.
    EXPECT_EQ(frames, 90);

    sl().AddItem(std::vector<std::shared_ptr<Item>>{});
    EXPECT_FALSE(gain.object().shownSelf());  // an empty list shows and hides in the same step
}

TEST_F(PopUpsTest, AGainDuringAGainLeavesThePictureAtItsSize) {
    ItemGain& gain = *sl().itemGainObj;
    SceneObject& picture = gain.itemImage->object();
    const Vec3 rest = picture.localScale();
    sl().AddItem(2, 1);
    // Growing takes fifteen steps of 0.02 s, at least 0.3 s, so after 0.25 s the picture is still
    // above its own size. The second gain must not take that enlarged scale as the one to return
    // to.
    RunSeconds(0.25, frame);
    sl().AddItem(5, 1);
    RunSeconds(3.0, frame);
    EXPECT_FALSE(gain.object().shownSelf());
    EXPECT_EQ(picture.localScale(), rest);
}

TEST_F(PopUpsTest, GoldPopsInItsColourAndItsAnimationHidesIt) {
    GoldGain& gold = *sl().goldGainObj;
    sl().AddGold(250);
    EXPECT_TRUE(gold.object().shownSelf());
    EXPECT_EQ(gold.goldAddedText->text, "250");
    EXPECT_EQ(gold.GetComponent<Image>()->color, (Color{1.f, 0.92f, 0.f, 1.f}));
    // This is a copy, because the animation changes the sprite on the same Image and a reference
    // would always equal itself.
    const Sprite first = gold.GetComponent<Image>()->sprite;
    RunSeconds(0.5, frame);
    EXPECT_FALSE(gold.GetComponent<Image>()->sprite == first);  // the coin spins
    RunSeconds(2.0, frame);
    EXPECT_FALSE(gold.object().shownSelf());
    // Gems use the same object as gold, so the hidden pop-up shows again, now in the colour for
    // gems.
    sl().AddGems(3);
    EXPECT_TRUE(gold.object().shownSelf());
    EXPECT_EQ(gold.GetComponent<Image>()->color, (Color{0.25f, 1.f, 0.f, 1.f}));
}

TEST_F(PopUpsTest, ANewHeroShowsItsLooksAndSetsOffTheFireworksHalfASecondApart) {
    HeroUnlock& unlock = *helpers().heroUnlockMenu;
    const Actor& hero = *sl().heroActors[1];
    // Each icon first gets a marker sprite 2 pixels wide, so that icons beyond the hero's
    // abilities can be recognised as untouched.
    for (auto& icon : unlock.skillImages) icon->sprite = SpriteSets::Solid(2, 2);
    unlock.TurnOnSetHeroUnlockMenu(hero);
    EXPECT_TRUE(unlock.object().shownSelf());
    EXPECT_EQ(unlock.heroNameText->text, hero.GetActorName());
    EXPECT_EQ(unlock.heroImage->sprite, SpriteOf(hero.heroImage));
    EXPECT_EQ(unlock.weaponImage->sprite, SpriteOf(hero.weapon->weapImages.front()));
    for (size_t k = 0; k < unlock.skillImages.size(); ++k) {
        if (k < hero.abilities.size())
            EXPECT_EQ(unlock.skillImages[k]->sprite, SpriteOf(hero.abilities[k]->GetMainSprite())) << k;
        else
            EXPECT_EQ(unlock.skillImages[k]->sprite.width, 2) << k;  // left as it was
    }
    // Counts the fireworks that are visible now, not the ones set off so far, so it falls back to
    // 0 once the bursts have ended.
    auto goneOff = [&] {
        size_t count = 0;
        for (auto& firework : unlock.fireworks) count += firework->object().shownSelf();
        return count;
    };
    EXPECT_EQ(goneOff(), 1u);
    // The first firework goes off at once. At 0.45 s it is still alone and at 0.55 s there are
    // two, which places the second near 0.5 s.
    RunSeconds(0.45, frame);
    EXPECT_EQ(goneOff(), 1u);
    RunSeconds(0.1, frame);
    EXPECT_EQ(goneOff(), 2u);
    RunSeconds(3.0, frame);
    EXPECT_EQ(goneOff(), 0u);  // each burst hides at its end
    EXPECT_TRUE(unlock.object().shownSelf());  // the panel stays until its close button
}

TEST_F(PopUpsTest, BlinkingRunsOnlyWithAnimationsOn) {
    for (bool animations : {true, false}) {
        sl().graphicsOn = animations;
        SceneObject& star = root().CreateChild("Blink");
        // The object stays hidden while it is put together, so by the time it is shown its alpha
        // is 0 and its speed is set.
        star.SetShown(false);
        star.AddComponent<UiRect>();
        Image& image = star.AddComponent<Image>();
        image.SetAlpha(0.f);
        star.AddComponent<FadeObject>().fadeSpeed = 0.1f;
        star.SetShown(true);
        // In by 0.1 a frame until past 1, then out until below 0, and again.
        float highest = image.alpha(), lowestAfter = 1.f;
        // At 0.1 a frame the way up takes about eleven frames and the way down about as many, so
        // 30 frames reach both ends. The low is watched from frame 12, after the rise. With
        // animations off neither end is passed.
        for (int f = 0; f < 30; ++f) {
            RunFrames(1, frame);
            highest = std::max(highest, image.alpha());
            if (f >= 12) lowestAfter = std::min(lowestAfter, image.alpha());
        }
        EXPECT_EQ(highest > 1.f, animations) << animations;
        EXPECT_EQ(lowestAfter < 0.f, animations) << animations;
        EXPECT_TRUE(star.shownSelf());
        Destroy(&star);
    }
}

TEST_F(PopUpsTest, TheEntryThatSlidesUnderTheMarkerIsChosenByTheMarkersList) {
    BlackSmithMenu& smith = *sl().bm;
    // A quest number past 50 lets the decoration case choose something other than the crate.
    sl().currentQuest = 60;
    SceneObject& list = root().CreateChild("List");
    list.AddComponent<UiCanvas>();
    struct Case { const char* tag; bool items; };
    // The entry carries a weapon, an item and a decoration at once, so only the marker's tag and
    // isItemOrDeco decide which is taken. The blacksmith case has to run first, as it expects
    // currItem to be still null, and the item case has to run before the decoration case, as it
    // expects currDecoID to be still 0.
    for (auto [tag, items] : {Case{"BlackSmith", false}, Case{"Untagged", true}, Case{"Untagged", false}}) {
        SceneObject& marker = PlaceChild(list, "Marker", {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 40.f}).object();
        marker.tag = tag;
        marker.AddComponent<BoxCollider2D>(Vec2{0.f, 0.f});
        Selector& selector = marker.AddComponent<Selector>();
        selector.bm = &smith;
        selector.isItemOrDeco = items;
        // Both rectangles are 40 high, so at 200 apart they do not touch, while at 10 apart they
        // overlap by 30.
        SceneObject& entry = PlaceChild(list, "Entry", {0.5f, 0.5f}, {0.f, -200.f}, {100.f, 40.f}).object();
        entry.AddComponent<BoxCollider2D>(Vec2{0.f, 0.f});
        entry.AddComponent<Forge_WeaponChoice>().weaponChoice = 3;
        entry.AddComponent<CraftItem>().itemIndex = 7;
        entry.AddComponent<DecorMenuItem>().decorID = 4;
        smith.currWeaponID = 0;
        RunFrames(3, frame);
        EXPECT_EQ(smith.currWeaponID, 0) << tag;  // not yet under the marker
        entry.GetComponent<UiRect>()->SetAnchoredPosition({0.f, 10.f});  // scrolled under it
        RunFrames(3, frame);
        if (std::string(tag) == "BlackSmith") {
            EXPECT_EQ(smith.currWeaponID, 3);
            EXPECT_EQ(smith.currWeapon, sl().heroActors[3]->weapon);
            EXPECT_EQ(smith.craftMenu->currItem, nullptr);  // the crafting lists are not asked
        } else if (items) {
            EXPECT_EQ(smith.craftMenu->currItem, sl().inventory[7]);
            EXPECT_EQ(smith.craftMenu->currDecoID, 0);
        } else {
            EXPECT_EQ(smith.craftMenu->currDecoID, 4);
        }
        // The pair is removed and a frame run before the next case, so that an old entry cannot
        // meet a new marker.
        Destroy(&marker);
        Destroy(&entry);
        RunFrames(1, frame);
    }
    // Before quest 51 only the crate can be chosen; another decoration gives a notice and changes nothing.
    sl().currentQuest = 50;
    // The decoration 4 expected after this refusal is the one left by the last case of the loop.
    smith.craftMenu->UpdateDecorItem(6);
    EXPECT_EQ(smith.craftMenu->currDecoID, 4);
    EXPECT_TRUE(Shown(Windows::OutputWindow));
    smith.craftMenu->UpdateDecorItem(13);
    EXPECT_EQ(smith.craftMenu->currDecoID, 13);
}
