/*
 * Tests the skill tree that opens from the mage tower: which nodes can be taken, what the detail
 * text promises, how points are spent and given back, and how the view moves between the tree's
 * five parts. OpenAt brings a hero to a chosen level with all points unspent and opens that hero's
 * tree through the tower. Tests then either spend points through the confirm button or write them
 * straight into the hero's nodes. After a direct write LoadAllNodes has to run, so that the menu's
 * nodes follow the hero's data.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "castle/Badges.h"
#include "castle/CastleWindow.h"
#include "castle/SkillTreeMenu.h"
#include "castle/TowerMenu.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "support/GameTest.h"
#include "text/Language.h"

namespace {
class SkillTreeTest : public GameTest {
protected:
    SkillTreeTest() {
        sl().gameActive = true;
        sl().miscQuests.assign(20, 1);
        sl().tutorial = 30;
        sl().currentQuest = 30;
        Hero(0).level = 2;  // the tower opens from the knight's second level
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        sl().cw->OpenMenu(CastleWindow::MageTower);
        // Checked with EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(tower().object().shownInScene());
    }

    TowerMenu& tower() { return *engine.Find("CastleWindow/MageTowerMenu")->GetComponent<TowerMenu>(); }
    SkillTreeMenu& tree() { return *tower().skillTreeMenu; }
    Actor& Hero(int id) { return *sl().heroActors[static_cast<size_t>(id)]; }
    // A hero at a level with every point of it to spend, its tree open.
    Actor& OpenAt(int id, int level) {
        Actor& hero = Hero(id);
        // The reset comes first: it takes back levels and spent points, and the loop after it can
        // only raise the level.
        hero.ResetHeroForUnlock();
        while (hero.level < level) hero.SetHeroStats(true);
        // The tower takes in the new level first; then the hero is chosen, because OpenSkillTree
        // shows the tree of the chosen hero.
        tower().SetUpLevel();
        tower().OnHeroButtonClicked(id);
        tower().OpenSkillTree();
        return hero;
    }
    // In a node's entry x is the points taken, y the most it can hold and z the code of the stat
    // it raises. The reference lets tests fill a node without spending the hero's points.
    float& Points(Actor& hero, int node) { return hero.skillTree.nodePoints[static_cast<size_t>(node)].x; }
    float Max(Actor& hero, int node) { return hero.skillTree.nodePoints[static_cast<size_t>(node)].y; }
    bool CanTake(int node) { return tree().nodes[static_cast<size_t>(node)]->CanLevelUpNode(); }
    int Badge12() { return sl().GetBadge(12)->badgeCurrAmount; }
};
}  // namespace

TEST_F(SkillTreeTest, ANodeOpensWhenANodeBeforeItIsFull) {
    // Level 2 leaves one point to spend, and direct writes below do not use it up, so only the
    // order of the nodes decides what opens.
    Actor& hero = OpenAt(0, 2);
    EXPECT_TRUE(CanTake(0));
    EXPECT_TRUE(CanTake(1));
    EXPECT_FALSE(CanTake(2));
    struct Case { int filled, opens; bool open; };
    // One full node before it is enough: 0 or 1 opens node 2, and 14 or 19 opens node 20. Node 13
    // does not lead to 20.
    for (auto [filled, opens, open] : {Case{0, 2, true}, Case{1, 2, true}, Case{2, 3, true}, Case{14, 20, true},
                                       Case{19, 20, true}, Case{13, 20, false}}) {
        SCOPED_TRACE(filled);
        // All nodes are emptied first, so the node filled next is the only one that can open
        // another.
        for (auto& node : hero.skillTree.nodePoints) node.x = 0.f;
        Points(hero, filled) = Max(hero, filled);
        tree().LoadAllNodes();
        EXPECT_EQ(CanTake(opens), open) << opens;
        EXPECT_EQ(tree().nodes[static_cast<size_t>(opens)]->nodeImage->color == Color::White(), open);
        EXPECT_FALSE(CanTake(filled)) << "a full node takes no more";
    }
}

TEST_F(SkillTreeTest, TheDetailPreviewsTheNextPointByTheLevelRule) {
    Actor& hero = OpenAt(0, 4);
    for (int node = 0; node < SkillTreeMenu::nodeCount; ++node) {
        const int code = static_cast<int>(hero.skillTree.nodePoints[static_cast<size_t>(node)].z);
        // Only plain stat nodes show a pair of values; the listed nodes are left out whatever
        // their code.
        if (code > 1 || node == 4 || node == 14 || node == 19 || node == 24) continue;
        tree().OnNodeClick(node);
        // The value depends on the points in this stat over the whole tree, so the preview
        // compares that total with the total plus one.
        const float total = static_cast<float>(hero.GetTotalStatPoints(code));
        char now[32], next[32];
        // Seven significant digits without trailing zeros, so 12.50 reads 12.5, as in the menu's
        // text.
        std::snprintf(now, sizeof now, "%.7g", static_cast<double>(hero.LevelingAlgo(code, total)));
        std::snprintf(next, sizeof next, "%.7g", static_cast<double>(hero.LevelingAlgo(code, total + 1.f)));
        EXPECT_EQ(tree().statCurr->text, CurrentText(Language::current) + " : " + now) << node;
        EXPECT_EQ(tree().statNext->text, CurrentText(Language::next) + " : " + next) << node;
        EXPECT_EQ(tree().skillTitle->text, SkillTreeMenu::StatType(code));
    }
    tree().OnNodeClick(24);
    EXPECT_EQ(tree().abilityInfo->text, hero.GetActorName() + CurrentText(Language::nowWieldLegend));
}

TEST_F(SkillTreeTest, PointsAreSpentOneAtATimeWithinEachNodeAndAResetGivesLevelLessOne) {
    Actor& fresh = OpenAt(1, 1);
    tree().OnNodeClick(0);
    EXPECT_FALSE(tree().confirmButton->shownSelf()) << "a fresh hero has no point";
    (void)fresh;

    // A hero has one point less than the level, so level 7 gives 6.
    Actor& hero = OpenAt(0, 7);
    ASSERT_EQ(hero.points, 6);
    const int badge = Badge12();
    ASSERT_TRUE(tower().heroButtons[0]->isSkillReady);
    const int room = static_cast<int>(Max(hero, 0));
    tree().OnNodeClick(0);
    // The two taps too many must neither overfill the node nor cost points, as the checks on both
    // sides show.
    for (int tap = 0; tap < room + 2; ++tap) tree().OnConfirmStatIncrease();  // taps past the node's room
    EXPECT_EQ(Points(hero, 0), Max(hero, 0));
    EXPECT_EQ(hero.points, 6 - room);
    // The badge counts spent points, and the reset further down takes them off it again.
    EXPECT_EQ(Badge12(), badge + room);
    // The button goes because the node is full, whether or not the hero has points left.
    EXPECT_FALSE(tree().confirmButton->shownSelf());

    // The rest goes into node 2 and on until none is left; the tower's marks go with the last one.
    for (int node = 2; hero.points > 0 && node < SkillTreeMenu::nodeCount; ++node) {
        // A closed or full node offers no confirm button, so the loop passes it by and tries the
        // next.
        tree().OnNodeClick(node);
        while (hero.points > 0 && tree().confirmButton->shownSelf()) tree().OnConfirmStatIncrease();
    }
    ASSERT_EQ(hero.points, 0);
    EXPECT_FALSE(tower().heroButtons[0]->isSkillReady);
    EXPECT_FALSE(tower().upImages[0]->shownSelf());

    tree().ResetSkillPoints();
    EXPECT_EQ(hero.points, 6);
    EXPECT_EQ(Badge12(), badge);
    for (int node = 0; node < SkillTreeMenu::nodeCount; ++node) EXPECT_EQ(Points(hero, node), 0.f) << node;
}

TEST_F(SkillTreeTest, TheMonksFirstAbilityNodeAdvancesTheQuestEachTimeItIsTaken) {
    Actor& monk = OpenAt(6, 30);
    // Fills the path to node 4 by hand, which leaves the monk's own points for the node under
    // test.
    for (int node : {0, 2, 3}) Points(monk, node) = Max(monk, node);
    tree().LoadAllNodes();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The progress in x starts again at 0 each round, and the target of 5 is beyond what a
        // single step can reach.
        sl().GetCurrentQuest()->goal = {0.f, 5.f};
        tree().OnNodeClick(4);
        ASSERT_TRUE(tree().confirmButton->shownSelf());
        tree().OnConfirmStatIncrease();
        EXPECT_EQ(Points(monk, 4), 1.f);
        EXPECT_EQ(sl().GetCurrentQuest()->goal.x, 1.f);
        tree().ResetSkillPoints();
        // The reset emptied the path too; without filling it again node 4 would be closed in the
        // second round.
        for (int node : {0, 2, 3}) Points(monk, node) = Max(monk, node);
        tree().LoadAllNodes();
    }
}

TEST_F(SkillTreeTest, TheTreeMovesBetweenItsPartsOnlyWhereAMoveIsOffered) {
    struct Case { int from; std::array<int, 4> to; };  // up, down, left, right
    // The result is the part reached, or -1 where no move is offered. From part 2, up leads to 0,
    // left to 1 and right to 3, but down leads nowhere.
    for (auto [from, to] : {Case{0, {-1, 2, -1, -1}}, Case{1, {-1, 4, -1, 2}}, Case{2, {0, -1, 1, 3}},
                            Case{3, {-1, 4, 2, -1}}, Case{4, {-1, -1, 1, 3}}})
        for (int d = 0; d < 4; ++d) EXPECT_EQ(SkillTreeMenu::GroupAfterMove(from, d), to[static_cast<size_t>(d)]) << from;

    OpenAt(0, 2);
    tree().currGroup = 1;
    tree().OpenMoveNodeMenu();
    EXPECT_FALSE(tree().moveNodeButtons[0]->shownSelf());
    EXPECT_TRUE(tree().moveNodeButtons[1]->shownSelf());
    EXPECT_TRUE(tree().moveNodeButtons[3]->shownSelf());
    // Up is not offered from part 1: the press closes the move menu and the view stays where it
    // is.
    tree().MoveNodeButtonPressed(0);
    EXPECT_FALSE(tree().moveNodeMenu->shownSelf());
    EXPECT_EQ(tree().currGroup, 1);
    tree().MoveNodeButtonPressed(3);
    // The view slides to its new part, so its position is compared only after a second.
    RunSeconds(1.0, 0.05);
    EXPECT_EQ(tree().currGroup, 2);
    const Vec3 place = tree().entireNodeGroup->localPosition();
    const Vec3 want = SkillTreeMenu::GroupPosition(2, Helpers::GetDeviceType() == 1);
    EXPECT_NEAR(place.x, want.x, 0.5f);
    EXPECT_NEAR(place.y, want.y, 0.5f);
}

TEST_F(SkillTreeTest, EveryNodeTakesATapAtItsMiddleInThePartThatShowsIt) {
    OpenAt(0, 3);
    // The guide's dialog would catch the taps meant for the nodes.
    TapThroughTheGuide();
    // Nodes 0-4 show in part 0, 5-9 in part 2, 10-14 in part 1, 15-19 in part 3 and 20-24 in part 4.
    constexpr int partOfFive[] = {0, 2, 1, 3, 4};
    for (int node = 0; node < SkillTreeMenu::nodeCount; ++node) {
        const int part = partOfFive[node / 5];
        tree().currGroup = part;
        // The part is set in place directly, without the slide, and one frame runs before the tap
        // so the new position takes effect.
        tree().entireNodeGroup->SetLocalPosition(SkillTreeMenu::GroupPosition(part, Helpers::GetDeviceType() == 1));
        RunFrames(1);
        TapObject(tree().nodes[static_cast<size_t>(node)]->object());
        // Stops the test here when no node opened, because the next line reads through currNode.
        ASSERT_TRUE(tree().currNode) << node;
        EXPECT_EQ(tree().currNode->nodeIndex, node) << "a tap on node " << node << " opened another";
        // Closed each time, so that the next tap meets the tree and not the detail menu.
        tree().CloseConfirmMenu();
    }
}
