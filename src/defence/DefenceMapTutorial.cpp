// The defence tutorial on the match: the scripted first match, the later explanations of shooting, flying and
// special enemies, and the pointer, input blocker and swipe hint that guide the player.
//
// Every script halts the match while the guide speaks. Once the match is over a script leaves `paused` and the
// dialogue alone and ends: the results screen stays in charge, and a step not reached stays due.
#include <algorithm>
#include <string>
#include <vector>

#include "castle/Guide.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceTile.h"
#include "defence/TutorialPointer.h"
#include "map/Player.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// The saved step says what is due next. Finishing the lesson and shooting being due are the same
// number, 3, so the end of one leads straight to the other.
constexpr int lessonDone = 3, shootDue = 3, flyDue = 4, specialDue = 5, allDone = 6;
// These serve both as hero ids and as indexes into `heroActors`, so the two must agree for these
// heroes.
constexpr int knight = 0, archer = 1, jester = 2;
// The slots the script uses by itself. A hero the player has already placed elsewhere stays there,
// and the pointer goes to him.
constexpr int knightSlot = 46, archerSlot = 53, jesterSlot = 23;
// The pointer follows the road in this many moves, each this long in game time.
constexpr int roadMoves = 5;
constexpr float pointerMoveSeconds = 0.7f;
constexpr int knightDamage = 10;

// Lines first to last of a tutorial step, in the language of the match's start.
std::vector<std::string> Slice(const std::vector<std::string>& lines, size_t first, size_t last) {
    // Both ends are included, and lines that do not exist are left out: asking for 2 to 5 of three
    // lines gives just the last one.
    std::vector<std::string> part;
    for (size_t i = first; i <= last && i < lines.size(); ++i) part.push_back(lines[i]);
    return part;
}
}  // namespace

int DefenceMap::TutorialStep() const {
    // A missing save or a list too short for the tutorial entry reads as step 0.
    return sl && sl->miscQuests.size() > DefenceMenu::tutorialQuest ? sl->miscQuests[DefenceMenu::tutorialQuest] : 0;
}

void DefenceMap::SetTutorialStep(int step) { sl->SetMiscQuest(DefenceMenu::tutorialQuest, step); }

// ---------------------------------------------------------------- pointer, blocker and swipe hint

void DefenceMap::SetClickHelper(float x, float y, float /*z: the interface is flat*/) {
    // The flag is cleared even when there is no pointer, so every new spot needs a tap of its own.
    // A leftover tap would otherwise skip the next wait.
    tutClicked = false;
    if (!clickHelper) return;
    if (UiRect* rect = clickHelper->GetComponent<UiRect>()) rect->SetAnchoredPosition({x, y});
    clickHelper->SetShown(true);
}

void DefenceMap::ClickHelperClicked() {
    // The script is not called from here; it notices the flag at its next check and goes on.
    tutClicked = true;
    if (clickHelper) clickHelper->SetShown(false);
}

void DefenceMap::SwipeHelperClicked() {
    if (swipeHelper) swipeHelper->SetShown(false);
    // The swipe sets the same flag as a tap, so the script can wait for both with one condition.
    tutClicked = true;
}

void DefenceMap::HideTutorialHelpers() {
    for (const Ref<SceneObject>& helperObject : {clickHelper, clickStopper, swipeHelper})
        if (helperObject) helperObject->SetShown(false);
    // The walk along the road switches the pointer's button off, so it is switched on again here.
    // A `lessonStep` of -1 means that no lesson is running.
    if (clickHelperButton) clickHelperButton->interactable = true;
    lessonStep = -1;
}

Vec3 DefenceMap::PointerSpotOver(const SceneObject& target) const {
    const UiRect* pointer = clickHelper ? clickHelper->GetComponent<UiRect>() : nullptr;
    // The leading `::` reaches the free function, which this method's own name would otherwise
    // hide.
    const Vec2 spot = pointer ? ::PointerSpotOver(*pointer, target) : Vec2{};
    return {spot.x, spot.y, 0.f};
}

Vec3 DefenceMap::PointerSpotAtTile(int tile) {
    // A slot has a button in the interface, so the pointer can be placed over that. A tile without
    // one, such as a road tile, is taken through the camera from the map to the screen first.
    if (const DefenceTile* slot = GetDefenceTileButtonByID(tile)) return PointerSpotOver(slot->object());
    const UiRect* pointer = clickHelper ? clickHelper->GetComponent<UiRect>() : nullptr;
    if (!mainCam || !pointer) return {};
    const Vec3 screen = mainCam->WorldToScreenPoint(GetTileLocation(tile));
    const Vec2 spot = PointerSpot(*pointer, {screen.x, screen.y});
    return {spot.x, spot.y, 0.f};
}

// ---------------------------------------------------------------- the lesson's heroes

DefenceTile* DefenceMap::TutHeroTile(int heroId) const {
    if (!defButtonParent) return nullptr;
    // Looks for the slot that really holds the hero, wherever the player put him. Children already
    // marked as destroyed are passed over.
    for (SceneObject* child : defButtonParent->Children())
        if (DefenceTile* slot = child->GetComponent<DefenceTile>();
            slot && !child->IsDestroyed() && slot->tileOccupied && slot->tileActor && slot->tileActor->id == heroId)
            return slot;
    return nullptr;
}

DefenceTile* DefenceMap::TutPlaceHero(int heroId, int tile) {
    // A hero already on the grid is left alone and not paid for again, which lets the player be
    // ahead of the script.
    if (DefenceTile* own = TutHeroTile(heroId)) return own;
    DefenceTile* slot = GetDefenceTileButtonByID(tile);
    const bool inTeam = std::any_of(currHeroes.begin(), currHeroes.end(),
                                    [heroId](const std::shared_ptr<Actor>& hero) { return hero->id == heroId; });
    // The slot is returned even when nothing is placed, so it may be null, empty or hold another
    // hero. Callers must check `tileActor` before using it.
    if (!slot || slot->tileOccupied || !inTeam) return slot;
    // Coins are only ever raised to the price: with a price of 40, 25 coins become 40 and end at
    // 0, while 60 stay 60 and end at 20.
    const int price = sl->heroActors.at(static_cast<size_t>(heroId))->GetHeroDefenceCost();
    // The lesson pays for its heroes: the coins never go below 0.
    defCoins = std::max(defCoins, price);
    // `SpawnHeroButtons` places the hero on the selected tile, so it must be chosen first.
    currSelectedTile = tile;
    SpawnHeroButtons(heroId);
    return slot;
}

// ---------------------------------------------------------------- the scripted first match

Routine DefenceMap::TutorialCheck() {
    // The lesson has several early exits. Waiting for it here means that the pointer, blocker and
    // hint are put away after each of them.
    co_await StartRoutine(TutorialLesson());
    HideTutorialHelpers();
}

// Each stage sets `lessonStep`, points at something, speaks and waits for a tap; then the script
// itself performs the action the tap stood for. After each stretch of play it checks whether the
// match has ended and leaves before touching `paused`.
Routine DefenceMap::TutorialLesson() {
    std::vector<std::vector<std::string>> lines;
    // The index in `lines` equals the step number, so all twelve are loaded even though the first
    // few are not used here.
    for (int step = 0; step <= 11; ++step) lines.push_back(Language::DefenceMenuTut(step));
    // While the hero choice is open the guide speaks above it, so the choices it points at stay in sight.
    const auto keepGuideClear = [this] {
        DisplayWindow* guide = sl->displayWindow.get();
        if (heroChoiceMenu && heroChoiceMenu->shownSelf() && guide && guide->object().shownSelf())
            guide->KeepClearOf(*heroChoiceMenu);
    };
    // The helpers refer to locals of this routine. That works because those locals live on in the
    // routine while it is suspended.
    const auto say = [this, &lines, &keepGuideClear](int step, size_t first, size_t last) {
        GuideSays(*sl, Slice(lines[static_cast<size_t>(step)], first, last));
        keepGuideClear();
    };
    const auto openChoice = [this, &keepGuideClear] {
        OpenHeroChoiceMenu();
        keepGuideClear();
    };
    // `read` is true once the text has been written out, `closed` once the window is gone. Without
    // a window both are true, so the script cannot get stuck on them.
    const auto read = [this] { return !sl->displayWindow || sl->displayWindow->textFinished; };
    const auto closed = [this] { return !sl->displayWindow || !sl->displayWindow->object().shownSelf(); };
    // The end of the match counts as a tap, otherwise a script waiting for the player would hang
    // on after the results appear.
    const auto tapped = [this] { return tutClicked || matchIsOver; };
    const auto point = [this](Vec3 spot) { SetClickHelper(spot.x, spot.y, spot.z); };
    const auto pointAtHero = [this, &point](int heroId, int tile) {
        const DefenceTile* slot = TutHeroTile(heroId);
        point(PointerSpotAtTile(slot ? slot->tileID : tile));
    };
    // The hero's place in the team gives the button. If he is not in the team, the pointer goes to
    // the menu as a whole.
    const auto pointAtChoice = [this, &point](int heroId) {
        for (size_t i = 0; i < currHeroes.size() && i < heroChoiceButtons.size(); ++i)
            if (currHeroes[i]->id == heroId && heroChoiceButtons[i]) return point(PointerSpotOver(heroChoiceButtons[i]->object()));
        if (heroChoiceMenu) point(PointerSpotOver(*heroChoiceMenu));
    };
    // The figure appears only after the placement delay and may be gone later, so the result can
    // be null although the slot is occupied.
    const auto figureOf = [](const DefenceTile* slot) -> Player* {
        SceneObject* figure = slot && slot->tileActor ? slot->tileActor->defPlayerObject.get() : nullptr;
        return figure && !figure->IsDestroyed() ? figure->GetComponent<Player>() : nullptr;
    };

    // 0-2: where the enemies come from.
    lessonStep = 0;
    // Hidden until the Knight is placed, so that the match cannot begin in the middle of the
    // explanation.
    if (startButton) startButton->SetShown(false);
    GuideSays(*sl, [&] {
        std::vector<std::string> opening = Slice(lines[4], 0, 3);
        // The opening joins two steps: four lines of step 4 and the first of step 5, or an empty
        // line if that one is missing.
        opening.push_back(lines[5].empty() ? std::string() : lines[5][0]);
        return opening;
    }());
    co_await Wait::Until(read);
    lessonStep = 1;
    point(PointerSpotAtTile(Kingdom().startTile));
    say(5, 1, 1);
    co_await Wait::Until(tapped);
    lessonStep = 2;
    // The tap that led here is used up, and this stage waits for the window to close instead.
    tutClicked = false;
    say(5, 1, 1);
    co_await Wait::Until(closed);
    // 3-7: the pointer follows the road to the castle.
    if (clickHelper) clickHelper->SetShown(true);
    // Taps on the moving pointer must not count, since they would hide it halfway along the road.
    if (clickHelperButton) clickHelperButton->interactable = false;
    const size_t roadLength = walkPath.size();
    for (int move = 1; move <= roadMoves && roadLength > 0; ++move) {
        lessonStep = 2 + move;
        // The road is cut into five equal parts and the last tile of each is used. With 23 tiles
        // these are indexes 3, 8, 12, 17 and 22, so the final move ends at the end of the road.
        const int tile = walkPath[roadLength * static_cast<size_t>(move) / roadMoves - 1];
        // Waiting for each move keeps them in sequence; started together they would pull the
        // pointer to five places at once.
        co_await StartRoutine(Helpers::MoveObjectLocalCo(clickHelper, PointerSpotAtTile(tile), pointerMoveSeconds));
    }
    // 8-12: command points and the Knight.
    lessonStep = 8;
    if (clickHelperButton) clickHelperButton->interactable = true;
    // The pointer is still standing at the end of the road, so the flag is cleared by hand instead
    // of by placing it anew.
    tutClicked = false;
    say(5, 2, 2);
    co_await Wait::Until(tapped);
    lessonStep = 9;
    say(6, 0, 0);
    if (defCoinText) point(PointerSpotOver(defCoinText->object()));
    co_await Wait::Until(tapped);
    lessonStep = 10;
    say(6, 1, 1);
    point(PointerSpotAtTile(knightSlot));
    co_await Wait::Until(tapped);
    lessonStep = 11;
    currSelectedTile = knightSlot;
    pointAtChoice(knight);
    openChoice();
    co_await Wait::Until(tapped);
    lessonStep = 12;
    // The pointer is placed first, which clears the flag. The Knight is then placed and paid for
    // before the start button can be seen.
    if (startButton) point(PointerSpotOver(*startButton));
    DefenceTile* knightTile = TutPlaceHero(knight, knightSlot);
    if (startButton) startButton->SetShown(true);
    co_await Wait::Until(tapped);
    // 13-16: the match begins; upgrading the Knight.
    lessonStep = 13;
    // The blocker stays up from here until the Jester is placed, while the script carries out the
    // actions.
    if (clickStopper) clickStopper->SetShown(true);
    OnStartMatchButton();
    co_await Wait::Seconds(8.f);
    if (matchIsOver) co_return;
    lessonStep = 14;
    paused = true;
    pointAtHero(knight, knightSlot);
    say(7, 0, 1);
    co_await Wait::Until(tapped);
    lessonStep = 15;
    paused = true;
    say(7, 2, 3);
    // Uses the tile the Knight really stands on. It also sets the selected hero and tile that the
    // upgrade and idle calls below depend on.
    const auto openKnightMenu = [&] {
        if (knightTile && knightTile->tileActor) OpenUpgradeMenu(knightTile->tileActor->id, knightTile->tileID);
    };
    openKnightMenu();
    if (SceneObject* upgrade = upImageParent ? upImageParent->FindChild("UpgradeButton") : nullptr)
        point(PointerSpotOver(*upgrade));
    co_await Wait::Until(tapped);
    lessonStep = 16;
    // This is the normal upgrade with its normal price, so with too few coins it only shakes the
    // menu.
    if (knightTile && knightTile->tileActor) OnUpgradeHeroButton();
    paused = false;
    co_await Wait::RealSeconds(6.f);
    if (matchIsOver) co_return;
    // 17-20: a hurt Knight rests.
    lessonStep = 17;
    paused = true;
    if (Player* figure = figureOf(knightTile)) {
        // The health is taken off directly, without an enemy: 50 would become 40. The bar has to
        // be updated separately afterwards.
        figure->currDefActor->def_health -= knightDamage;
        figure->UpdateDefHealth();
    }
    say(8, 0, 5);
    pointAtHero(knight, knightSlot);
    co_await Wait::Until(tapped);
    lessonStep = 18;
    openKnightMenu();
    if (meleeIdleButton) point(PointerSpotOver(*meleeIdleButton));
    co_await Wait::Until(tapped);
    lessonStep = 19;
    // `IdleButton` works on the hero selected by `openKnightMenu` and also closes the menu, unless
    // he has fainted.
    if (knightTile && knightTile->tileActor) IdleButton();
    paused = false;
    co_await Wait::RealSeconds(3.f);
    if (matchIsOver) co_return;
    lessonStep = 20;
    paused = true;
    if (Player* figure = figureOf(knightTile)) figure->SetMeleeToIdle();
    say(9, 0, 1);
    point(PointerSpotAtTile(archerSlot));
    co_await Wait::Until(tapped);
    // 21-26: a ranged hero, paid with the coins of the kills.
    lessonStep = 21;
    // The first visit only shows the Archeress and her price. The menu is closed again and the
    // match runs for five seconds before she is placed.
    currSelectedTile = archerSlot;
    pointAtChoice(archer);
    openChoice();
    co_await Wait::Until(tapped);
    lessonStep = 22;
    say(9, 2, 2);
    if (defCoinText) point(PointerSpotOver(defCoinText->object()));
    co_await Wait::Until(tapped);
    lessonStep = 23;
    CloseHeroChoiceMenu();
    paused = false;
    co_await Wait::RealSeconds(5.f);
    if (matchIsOver) co_return;
    lessonStep = 24;
    point(PointerSpotAtTile(archerSlot));
    paused = true;
    co_await Wait::Until(tapped);
    lessonStep = 25;
    currSelectedTile = archerSlot;
    openChoice();
    pointAtChoice(archer);
    co_await Wait::Until(tapped);
    lessonStep = 26;
    paused = false;
    DefenceTile* archerTile = TutPlaceHero(archer, archerSlot);
    co_await Wait::RealSeconds(10.f);
    if (matchIsOver) co_return;
    // 27-30: the Archeress's skill.
    lessonStep = 27;
    paused = true;
    // Null when the slot is missing or empty; the steps below then still speak and point but leave
    // the hero out.
    Actor* archerHero = archerTile ? archerTile->tileActor.get() : nullptr;
    if (archerHero) archerHero->def_skillPoints = skillPointsNeeded;
    say(10, 0, 1);
    point(PointerSpotAtTile(archerTile ? archerTile->tileID : archerSlot));
    co_await Wait::Until(tapped);
    lessonStep = 28;
    // The points are set to the needed number directly, so the skill does not depend on how the
    // fights went. `AddSkillPoint` then lets the tower itself take notice.
    if (archerHero) archerHero->def_skillPoints = skillPointsNeeded;
    if (Player* figure = figureOf(archerTile)) figure->AddSkillPoint();
    say(10, 2, 3);
    co_await Wait::Until(closed);
    lessonStep = 29;
    if (swipeHelper) {
        if (archerTile) {
            const Vec3 spot = PointerSpotOver(archerTile->object());
            if (UiRect* rect = swipeHelper->GetComponent<UiRect>()) rect->SetAnchoredPosition({spot.x, spot.y});
        }
        swipeHelper->SetShown(true);
    }
    // The swipe hint is not placed through `SetClickHelper`, so the flag has to be cleared here.
    tutClicked = false;
    co_await Wait::Until(tapped);
    lessonStep = 30;
    paused = false;
    // The match runs again by now, and the slot is checked once more before the shot.
    if (archerTile && archerTile->tileOccupied) archerTile->TutCastArcherSkill();
    co_await Wait::RealSeconds(3.f);
    if (matchIsOver) co_return;
    // 31-34: an area hero for the slimes; the player takes over.
    lessonStep = 31;
    paused = true;
    // The coins are raised before the guide speaks, so the Jester can be paid for while he is
    // being explained. The size check covers a save with fewer heroes.
    if (jester < static_cast<int>(sl->heroActors.size()))
        defCoins = std::max(defCoins, sl->heroActors[jester]->GetHeroDefenceCost());
    say(11, 0, 4);
    point(PointerSpotAtTile(jesterSlot));
    co_await Wait::Until(tapped);
    lessonStep = 32;
    currSelectedTile = jesterSlot;
    openChoice();
    pointAtChoice(jester);
    co_await Wait::Until(tapped);
    lessonStep = 33;
    TutPlaceHero(jester, jesterSlot);
    say(11, 5, 5);
    if (clickStopper) clickStopper->SetShown(false);
    co_await Wait::Until(closed);
    // Leaving here keeps the lesson due. The step is saved only once the last line has been closed
    // with the match still going.
    if (matchIsOver) co_return;
    lessonStep = 34;
    paused = false;
    SetTutorialStep(lessonDone);
}

// ---------------------------------------------------------------- the explanations of new enemies

void DefenceMap::TutChecks() {
    // Both the saved step and the exact level must fit, so at most one explanation starts. Once
    // all are done, step 6 matches none of them.
    const int step = TutorialStep();
    if (step == specialDue && currKingdom == 5 && kingdomLevel == 6) StartRoutine(SpecialEnemyTutCheck());
    else if (step == flyDue && currKingdom == 4 && kingdomLevel == 0) StartRoutine(FlyingEnemyTutCheck());
    else if (step == shootDue && currKingdom == 3 && kingdomLevel == 0) StartRoutine(ShootEnemyTutCheck());
}

// The match stands still while the guide explains; it goes on when the lines are closed, unless it ended meanwhile.
Routine DefenceMap::ExplainCo(std::vector<std::string> lines) {
    // The lines are taken by value, so the routine has its own copy while it waits, even after the
    // caller's list is gone.
    paused = true;
    GuideSays(*sl, lines);
    co_await Wait::Until([this] { return !sl->displayWindow || !sl->displayWindow->object().shownSelf(); });
    if (!matchIsOver) paused = false;
}

Routine DefenceMap::ShootEnemyTutCheck() {
    co_await Wait::RealSeconds(5.f);
    if (matchIsOver) co_return;
    co_await ExplainCo(Slice(Language::DefenceMenuTut(13), 0, 1));
    // Saved only if the match went on to the end of the lines; otherwise the explanation comes
    // again the next time this level is played.
    if (!matchIsOver) SetTutorialStep(flyDue);
}

Routine DefenceMap::FlyingEnemyTutCheck() {
    if (mapMoveButton) mapMoveButton->SetShown(false);
    co_await Wait::RealSeconds(3.f);
    if (matchIsOver) co_return;
    co_await ExplainCo(Slice(Language::DefenceMenuTut(14), 0, 2));
    if (matchIsOver) co_return;
    // This explanation has two parts with 30 seconds of play between them. The step moves on only
    // after the second, so ending the match in between repeats both.
    co_await Wait::RealSeconds(30.f);
    if (matchIsOver) co_return;
    // The button comes back just before the lines of the second part, and only on device type 0.
    if (mapMoveButton && Helpers::GetDeviceType() == 0) mapMoveButton->SetShown(true);
    co_await ExplainCo(Slice(Language::DefenceMenuTut(16), 0, 1));
    if (!matchIsOver) SetTutorialStep(specialDue);
}

Routine DefenceMap::SpecialEnemyTutCheck() {
    co_await Wait::RealSeconds(10.f);
    if (matchIsOver) co_return;
    co_await ExplainCo(Slice(Language::DefenceMenuTut(15), 0, 2));
    // Moves past the last explanation, after which `TutChecks` starts nothing more.
    if (!matchIsOver) SetTutorialStep(allDone);
}

// ---------------------------------------------------------------- the lesson's scripted skill

void DefenceTile::TutCastArcherSkill() {
    // This point is in map coordinates, like the tile's location; the camera turns both into
    // screen points below.
    lastFingerPos = {125.f, -99.f, 0.f};
    // A shot flies the way a finger on that point would have aimed it.
    if (dm) {
        const Vec3 tile = dm->GetTileLocation(tileID);
        // Both ends go through the same conversion, or both stay as they are without a camera, so
        // their difference is a true direction. From (400, 300) to (460, 220) it is (60, -80).
        const Vec3 from = dm->mainCam ? dm->mainCam->WorldToScreenPoint(tile) : tile;
        const Vec3 to = dm->mainCam ? dm->mainCam->WorldToScreenPoint(lastFingerPos) : lastFingerPos;
        skillDir = {to.x - from.x, to.y - from.y, 0.f - from.z};
    }
    // Comes last, so that the finger position and the direction are already set when the skill
    // starts.
    InitSkillType();
}
