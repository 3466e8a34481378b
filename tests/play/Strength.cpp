#include "play/Strength.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "play/Battles.h"
#include "play/CastleVisits.h"
#include "play/ScriptedPlayer.h"

namespace Strength {

namespace {
constexpr const char* tower = "CastleWindow/MageTowerMenu/";
constexpr const char* tree = "CastleWindow/MageTowerMenu/SkillTreeMenu/";
constexpr const char* forge = "CastleWindow/BlackSmithMenu/ForgeMenu/";
constexpr const char* tavern = "CastleWindow/TavernMenu/";
constexpr int heroes = 12;

std::string In(const char* menu, const std::string& part) { return menu + part; }
std::string NodePath(int node) { return In(tree, "TreeView/Holder/EntireNodeGroup/Node" + std::to_string(node)); }

// The tree shows a part of five nodes at a time: nodes 0-4 first, then below them 5-9, the left branch 10-14
// (the second ability), the part below it 20-24 (the legendary node) and the right branch 15-19. The road
// walks the parts in that order, each reached from the one before by one of the move menu's arrows.
struct Part {
    int first;
    const char* arrowThere;  // from the part before
};
constexpr std::array<Part, 5> road = {{{0, ""}, {5, "v"}, {10, "<"}, {20, "v"}, {15, ">"}}};

// A node's points as its label reads them: spent and the most it takes.
struct Points {
    int spent, most;
};
Points PointsOf(ScriptedPlayer& player, int node) {
    const std::string label = player.ReadText(NodePath(node) + "/Points");
    const size_t slash = label.find('/');
    if (slash == std::string::npos) player.Stop("node " + std::to_string(node) + " reads \"" + label + "\"");
    return {std::atoi(label.c_str()), std::atoi(label.c_str() + slash + 1)};
}

int PointsLeft(ScriptedPlayer& player) { return std::atoi(player.ReadText(In(tree, "Points")).c_str()); }

// Spends points on a node until it is full or none are left.
void Fill(ScriptedPlayer& player, int node) {
    if (const Points points = PointsOf(player, node); points.spent >= points.most) return;
    player.Tap(NodePath(node));
    while (player.CanTap(In(tree, "ConfirmMenu/ConfirmButton"))) {
        player.Tap(In(tree, "ConfirmMenu/ConfirmButton"));
        ReadDialogue(player);  // the first ability of some heroes is greeted
    }
    if (player.IsShown(In(tree, "ConfirmMenu"))) player.Tap(In(tree, "ConfirmMenu/CloseButton"));
}

// The stat a node raises, as its detail reads it.
std::string StatOf(ScriptedPlayer& player, int node) {
    player.Tap(NodePath(node));
    const std::string stat = player.ReadText(In(tree, "ConfirmMenu/Title"));
    player.Tap(In(tree, "ConfirmMenu/CloseButton"));
    return stat;
}

// Of the two nodes open from the start, the one to fill first: attack, else health, else the first.
int FirstNode(ScriptedPlayer& player) {
    for (const char* wanted : {"Attack", "Health"})
        for (int node : {0, 1})
            if (StatOf(player, node) == wanted) return node;
    return 0;
}

void MoveTo(ScriptedPlayer& player, const char* arrow) {
    player.Tap(In(tree, "MoveButton"));
    player.Tap(In(tree, std::string("MoveNodeMenu/Move") + arrow));
    player.Wait(0.8);  // the tree slides
}

// The open tree's points spent along the road.
void SpendAlongTheRoad(ScriptedPlayer& player) {
    if (PointsLeft(player) == 0) return;
    Fill(player, FirstNode(player));
    for (const Part& part : road) {
        if (part.first > 0) {
            if (PointsLeft(player) == 0) return;
            MoveTo(player, part.arrowThere);
        }
        for (int node = part.first == 0 ? 2 : part.first; node < part.first + 5; ++node) {
            if (PointsLeft(player) == 0) return;
            Fill(player, node);
        }
    }
}
}  // namespace

void SpendTheSkillPoints(ScriptedPlayer& player) {
    player.Step("the skill points");
    CastleVisits::TapBuilding(player, "MageTowerButton");
    if (!player.IsShown("CastleWindow/MageTowerMenu")) return;  // it opens from the Knight's second level
    for (int hero = 0; hero < heroes; ++hero) {
        const std::string button = In(tower, "HeroSelectionMenu/Hero" + std::to_string(hero));
        // A hero's button shows once it is hired; its mark, while points wait (or an ability could level).
        if (!player.IsShown(button) || !player.IsShown(button + "/Ready")) continue;
        player.Tap(button);
        ReadDialogue(player);
        player.Tap(In(tower, "HeroView/SkillTreeButton"));
        ReadDialogue(player);
        SpendAlongTheRoad(player);
        player.Tap(In(tree, "BackButton"));
        player.Tap(In(tower, "BackButton"));
    }
    player.Tap(In(tower, "BackButton"));
    ReadDialogue(player);
}

namespace {
// Slides the forge's list of weapons until `card` stands under the selector, which chooses its weapon.
void ChooseTheWeapon(ScriptedPlayer& player, const std::string& card) {
    const Vec2 selector = player.ScreenMiddle(In(forge, "Selector"));
    for (int swipe = 0; swipe < 8; ++swipe) {
        const float off = player.ScreenMiddle(card).x - selector.x;
        if (off > -20.f && off < 20.f) return;
        const Vec2 middle = player.ScreenMiddle(In(forge, "WeaponScroll"));
        player.Swipe(middle, {middle.x - std::clamp(off, -200.f, 200.f), middle.y});
        player.Wait(0.5);
    }
    player.Stop("the forge's list does not bring " + card + " under its selector");
}
}  // namespace

void FortifyTheWeapons(ScriptedPlayer& player) {
    player.Step("the weapons at the forge");
    CastleVisits::TapBuilding(player, "BlackSmithButton");
    if (!player.IsShown("CastleWindow/BlackSmithMenu")) return;  // the king's quests open it
    player.Tap("CastleWindow/BlackSmithMenu/ForgeButton");
    ReadDialogue(player);
    // A level at a time round the heroes' weapons, while the bag and the purse pay for one more.
    for (bool fortified = true; fortified;) {
        fortified = false;
        for (int hero = 0; hero < heroes; ++hero) {
            const std::string card = In(forge, "WeaponScroll/Content/Card" + std::to_string(hero));
            if (!player.IsShown(card)) continue;
            ChooseTheWeapon(player, card);
            player.Tap(In(forge, "GoToFortifyButton"));
            ReadDialogue(player);
            if (player.CanTap(In(forge, "FortifyMenu/FortifyButton"))) {
                player.Tap(In(forge, "FortifyMenu/FortifyButton"));
                player.Wait(0.5);
                ReadDialogue(player);
                fortified = true;
            }
            player.Tap(In(forge, "FortifyMenu/CloseButton"));
        }
    }
    player.Tap(In(forge, "CloseButton"));
    player.Tap("CastleWindow/BlackSmithMenu/BackButton");
    ReadDialogue(player);
}

namespace {
// The star button of the hero sheet shown, while the crests pay for it and its price does not show red for want
// of gold.
bool StarPaysNow(ScriptedPlayer& player) {
    const std::string star = In(tavern, "HeroInfoMenu/UpgradeStarButton");
    if (!player.CanTap(star)) return false;
    const Text* price = player.At(star + "/Price").GetComponent<Text>();
    return price && price->color == Color::White();
}
}  // namespace

void RaiseTheStars(ScriptedPlayer& player) {
    player.Step("the heroes' stars");
    CastleVisits::TapBuilding(player, "TavernButton");
    for (int hero = 0; hero < heroes; ++hero) {
        const std::string row = In(tavern, "Owned/UnlockedList/Hero" + std::to_string(hero));
        if (!player.IsShown(row)) continue;
        player.Tap(row);
        ReadDialogue(player);
        player.Tap(In(tavern, "TavernHeroClickMenu/InfoButton"));
        ReadDialogue(player);
        while (StarPaysNow(player)) {
            player.Tap(In(tavern, "HeroInfoMenu/UpgradeStarButton"));
            player.Tap(player.WaitUntilShown("PopUps/UpStatMenu/Close", 5.0));  // the stats the star raised
            ReadDialogue(player);
        }
        player.Tap(In(tavern, "HeroInfoMenu/CloseButton"));
        if (player.IsShown(In(tavern, "TavernHeroClickMenu/CloseButton")))
            player.Tap(In(tavern, "TavernHeroClickMenu/CloseButton"));
    }
    player.Tap(In(tavern, "BackButton"));
    ReadDialogue(player);
}

void StrengthenTheParty(ScriptedPlayer& player) {
    SpendTheSkillPoints(player);
    FortifyTheWeapons(player);
    RaiseTheStars(player);
}
}  // namespace Strength
