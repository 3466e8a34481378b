/*
 * Runs the castle hub: it opens the menus behind the buildings, starts or resumes runs, and keeps
 * the ship, the marks and the tutorial hints up to date. Taps arrive at OpenMenu, which checks the
 * player's progress before it shows a menu. A run goes from OpenHeroSelection, which stores
 * isStoryMap, to OpenDungeon, TeleportDungeon or LoadLastDungeon, which fill dungeonActors and
 * pass them to the map through HandOff before the window changes. The ship glides in routines, and
 * the one sailing out is kept in shipEmbarkCo so that a return can stop it.
 */
#include "castle/CastleWindow.h"

#include "castle/BlackSmithMenu.h"
#include "castle/Buildings.h"
#include "castle/DailyQuestMenu.h"
#include "castle/Guide.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMenu.h"
#include "map/DungeonMenu.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/PowerMenu.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "text/Language.h"

namespace {
constexpr Color white = Color::White();
constexpr float portalTurnSpeed = 50.f;  // degrees per second
constexpr float shipStep = 0.8f;          // hub units per physics step
constexpr int defenceQuest = 36;
constexpr int comingSoonBuilding = 6;
enum Music { CastleMusic = 0, DungeonMusic = 1, StoryMusic = 2 };

// Entry i of the side quests (0 when the list is shorter).
int MiscQuest(const SaveLoad& sl, size_t i) { return i < sl.miscQuests.size() ? sl.miscQuests[i] : 0; }

// A missing hero counts as level 0, so a gate on a hero's level stays closed instead of failing.
int HeroLevel(const SaveLoad& sl, size_t hero) {
    return hero < sl.heroActors.size() && sl.heroActors[hero] ? sl.heroActors[hero]->level : 0;
}
}  // namespace

// Brings the hub in line with the game state. The steps need sl, which WireCastle sets.
void CastleWindow::Open() {
    GenericWindow::Open();
    if (sky) sky->sprite = SpriteOf(sl->GetSkySprite());
    // The pointer is cleared before TutorialOnOpen, which may show it again at a new place; the
    // other way round the hint would vanish at once.
    Show(clickHelper, false);
    TutorialOnOpen();
    TurnOffAllMenusOnLoad();
    SetDefCounter();
    // Saving follows TutorialOnOpen, which can accept a quest and move the tutorial on.
    sl->SaveAllInfoSecure();
    if (ship && ship->isOnVoyage) {
        // A ship whose time has run out is back at the dock although isOnVoyage is still set, so
        // the ship and its sign are then both shown.
        Show(shipImage, ship->currVoyageTime <= 0);
        Show(shipSignButton, true);
        UpdateShipBoard();
    } else {
        Show(shipImage, true);
        Show(shipSignButton, false);
        if (voyageText) voyageText->text.clear();
    }
    // Without a preference store (a scene built for a test of other screens) there is no stored choice.
    if (!sl->castleEnteredYet && sl->language && PreferenceStore::HasShared())
        sl->language->ChangeLanguage(Language::StoredLanguage());
    Show(balloon, MiscQuest(*sl, 7) == 1);
    // The check keeps the castle's music from being started over when it is already playing.
    if (helper && helper->currSong != CastleMusic) helper->SetAudio(CastleMusic);
}

void CastleWindow::OnShow() { CheckNotifications(); }

void CastleWindow::OnFrame() {
    // Scaling by the frame time keeps the speed the same at any frame rate: 50 degrees per second
    // is a full turn in 7.2 seconds.
    if (portalGlow && sl && sl->graphicsOn)
        portalGlow->SetLocalRotation(portalGlow->localRotation() + portalTurnSpeed * Time::deltaTime());
}

void CastleWindow::Notice(const std::string& text) { sl->OutputMessage(text, white); }

// A case first tests the tutorial step, quest or hero level that unlocks its menu, where it has
// such a test, and leaves with a message when that is not reached. The game mode is set after the
// test, so a refused tap does not change it.
void CastleWindow::OpenMenu(int menuType) {
    switch (menuType) {
        case StoryParty:
            if (sl->tutorial < 13) return TutorialOnMenuClick();
            SaveLoad::currGameMode = GameMode::Story;
            return OpenHeroSelection(true);
        case DungeonParty:
            if (sl->tutorial < 22) return TutorialOnMenuClick();
            SaveLoad::currGameMode = GameMode::Dungeon;
            return OpenHeroSelection(false);
        case Settings:
            if (sl->tutorial < 7) return TutorialOnMenuClick();
            return Show(settingsMenu, true);
        case ComingSoon:
            if (sl->BuildingLevel(comingSoonBuilding) == 0) Notice(CurrentText(Language::comingSoon) + "...");
            return;
        case ThroneRoom:
            Show(throneRoomMenu, true);
            return Show(clickHelper, false);
        case MageTower:
            // This gate looks at the first hero's level instead of the tutorial step.
            // CheckNotifications uses the same limit for the skill mark.
            if (HeroLevel(*sl, 0) < 2) return TutorialOnMenuClick();
            return Show(mageTowerMenu, true);
        case Treasure:
            if (sl->tutorial < 17) return TutorialOnMenuClick();
            if (treasure) return treasure->OpenSirenRock();
            return Show(treasureMenu, true);
        case Ship:
            if (sl->tutorial < 21) return TutorialOnMenuClick();
            // Past the tutorial gate the ship also needs a fourth hero: with 3 unlocked the player
            // still gets the notice.
            if (sl->GetUnlockedHeroCount() <= 3) return Notice(CurrentText(Language::unlock4));
            // While the ship is away with minutes left the dock is empty.
            if (ship && ship->isOnVoyage && ship->currVoyageTime > 0) return;
            if (ship) ship->OpenShipMenu();
            return;
        case Tavern:
            if (sl->currentQuest < 5) return sl->LocalMessage(Language::CastleTutCheck(0));
            Show(tavernMenu, true);
            if (tavern) tavern->OnTavernOpen();
            return;
        case BlackSmith:
            if (sl->tutorial < 18) return TutorialOnMenuClick();
            if (blackSmith) blackSmith->OnBlackSmithOpen();
            return;
        case DefenceWorld:
            // The test is the same as being below defenceQuest: quest 35 is refused with a text
            // ending in 36, and quest 36 gets in.
            if (sl->currentQuest <= 35) return Notice(CurrentText(Language::unlock5) + std::to_string(defenceQuest));
            SaveLoad::currGameMode = GameMode::Defence;
            return defenceMenu->OpenDefenceMenu();
        case Nothing:
            return Notice(CurrentText(Language::comingSoon) + "...");
        case Balloon:
            // The castle must not scroll under the open balloon menu.
            if (mmScrollRect) mmScrollRect->SetEnabled(false);
            if (balloonExchange) return balloonExchange->OpenBalloonMenu();
            return Show(balloonMenu, true);
        default:
            return;
    }
}

void CastleWindow::OpenHeroSelection(bool isStory) {
    // The choice is stored because OpenDungeon, LoadLastDungeon and RecallAllHeroes run from later
    // taps and read it then.
    isStoryMap = isStory;
    if (!dungeonMenu) return;
    dungeonMenu->object().SetShown(true);
    // The prompt may still be showing from an earlier visit, so it is hidden first and set up
    // again just when heroes are out.
    Show(dungeonMenu->loadLastDungeonMenu, false);
    const HeroMode mode = isStory ? HeroMode::Story : HeroMode::Dungeon;
    int away = 0;
    for (const auto& hero : sl->heroActors)
        if (hero && hero->currMode == mode) ++away;
    // A single hero still in this mode means an unfinished run, which is enough to offer it again.
    if (away > 0) dungeonMenu->SetUpLoadLastDungeonMenu(isStory);
}

// Gives dungeonActors to the story map or the dungeon map and tells it whether to load the last
// map. The party must be filled in beforehand. It returns false when that map does not exist, and
// callers then stay in the castle.
bool CastleWindow::HandOff(bool story, bool resume) {
    if (story) {
        if (!storyMap) return false;
        storyMap->SetCurrentActors(dungeonActors);
        storyMap->loadLastMap = resume;
    } else {
        if (!rmt) return false;
        rmt->SetCurrentActors(dungeonActors);
        rmt->loadLastMap = resume;
    }
    return true;
}

// Starts a new run with the picked party. The story leaves at once, while a dungeon may first go
// through the teleport menu.
void CastleWindow::OpenDungeon() {
    dungeonActors = dungeonMenu ? dungeonMenu->currentActors : std::vector<int>{};
    if (dungeonActors.empty()) {
        sl->OutputMessage(CurrentText(Language::addHero), helper ? helper->redColor : Helpers::red);
        return;
    }
    if (isStoryMap) {
        if (!HandOff(true, false)) return;
        storyMap->exitingCastle = true;
        // dungeonMenu needs no check here: without it the party would have been empty and the
        // method would have returned above.
        dungeonMenu->object().SetShown(false);
        Show(dungeonMenu->loadLastDungeonMenu, false);
        OnAnotherWindow();
        if (helper) helper->SetAudio(StoryMusic);
        return;
    }
    // With this flag stored, the teleport menu opens in place of the start, and the party picker
    // stays shown behind it.
    if (EncryptedPreferenceStore::Shared().GetInt("DungBoss1") == 1) return dungeonMenu->OpenDungTeleportMenu();
    if (!HandOff(false, false)) return;
    dungeonMenu->object().SetShown(false);
    Show(dungeonMenu->loadLastDungeonMenu, false);
    OnNextWindow();
    if (helper) helper->SetAudio(DungeonMusic);
}

void CastleWindow::TeleportDungeon(int level) {
    // The party is read again because OpenDungeon left for the teleport menu without handing it
    // over.
    dungeonActors = dungeonMenu ? dungeonMenu->currentActors : std::vector<int>{};
    if (dungeonActors.empty()) {
        sl->OutputMessage(CurrentText(Language::addHero), helper ? helper->redColor : Helpers::red);
        return;
    }
    if (!HandOff(false, true)) return;
    // The map is told to load the last dungeon, so the chosen level is written as the last one
    // before the window changes.
    sl->lastDungeonLevel = level;
    dungeonMenu->object().SetShown(false);
    Show(dungeonMenu->loadLastDungeonMenu, false);
    Show(dungeonMenu->dungTeleportMenu, false);
    OnNextWindow();
}

void CastleWindow::LoadLastDungeon() {
    if (dungeonMenu) dungeonMenu->object().SetShown(false);
    // A resumed run takes its party from the saved game and not from the picker, so a selection
    // made there has no effect.
    dungeonActors = sl->GetLastDungeonActorsIdsSorted(isStoryMap);
    if (!HandOff(isStoryMap, true)) return;
    if (helper) helper->SetAudio(isStoryMap ? StoryMusic : DungeonMusic);
    if (isStoryMap) OnAnotherWindow();
    else OnNextWindow();
}

// Gives up the unfinished run of the chosen kind: its heroes return to the castle and the game
// state settles the last map. Heroes out in the other kind of run keep their mode.
void CastleWindow::RecallAllHeroes() {
    const HeroMode mode = isStoryMap ? HeroMode::Story : HeroMode::Dungeon;
    for (const auto& hero : sl->heroActors)
        if (hero && hero->currMode == mode) hero->currMode = HeroMode::Castle;
    sl->ResetLastMapValuesAndGainHalf(isStoryMap);
}

void CastleWindow::OpenDefenceMap() { OnFourthWindow(); }

// The goal holds progress in x and the target in y, so 3 of 3 raises the mark and 2 of 3 does not.
// Without a current quest there is no mark.
bool CastleWindow::UpImageQuests(const SaveLoad& sl) {
    const Quest* quest = sl.GetCurrentQuest();
    return quest && quest->goal.x >= quest->goal.y;
}

bool CastleWindow::UpImageBadges(const SaveLoad& sl) {
    if (!sl.trmBadgeRef) return false;
    for (const auto& badge : sl.trmBadgeRef->badges)
        if (badge && badge->IsReadyToLevel()) return true;
    return false;
}

// Recomputes the marks from the game state. The skill mark needs one hired hero, above level 0,
// with unspent points or an ability ready to level.
void CastleWindow::CheckNotifications() {
    bool skillReady = false;
    for (const auto& hero : sl->heroActors)
        if (hero && hero->level > 0 && hero->points > 0) skillReady = true;
    for (const auto& hero : sl->heroActors) {
        if (!hero || hero->level <= 0) continue;
        for (const auto& ability : hero->abilities)
            if (ability && ability->ReadyToLevel()) skillReady = true;
    }
    Show(levelUpImages[3], dailyQuests && dailyQuests->CheckIfDailyReady());
    // Badges count from quest 8 on, while a finished quest raises the mark at any time.
    Show(levelUpImages[0], UpImageQuests(*sl) || (sl->currentQuest > 7 && UpImageBadges(*sl)));
    // Below the limit the mark is left as it was, hidden since the layout, and not set to hidden.
    if (HeroLevel(*sl, 0) >= 2) Show(levelUpImages[1], skillReady);
    if (sl->currentQuest >= 7) Show(levelUpImages[2], sl->GetFreeTreasure());
    Show(levelUpImages[4], mail && mail->IsUnreadMail());
    // Open has already called this, so the tutorial can run twice on one visit. Steps that must
    // speak once therefore move sl->tutorial on.
    TutorialOnOpen();
}

void CastleWindow::PointAt(Vec2 place) {
    if (!clickHelper) return;
    clickHelper->SetLocalPosition({place.x, place.y, 0.f});
    clickHelper->SetShown(true);
}

// Plays the hint of the current tutorial step. A case that returns ends the call; one that breaks,
// as step 16 does when the quest is not 7, goes on to the checks below the switch.
void CastleWindow::TutorialOnOpen() {
    switch (sl->tutorial) {
        case 7: {
            sl->AcceptCurrentNextQuest();
            // The step moves on here, so a second call finds 8, which has no case.
            sl->tutorial = 8;
            PointAt(pointerAtCastle);
            PreferenceStore::Shared().SetInt("NewGame", 2);
            // The plain store gets the value in either case; the encrypted one gets it just when
            // the plain store has the "Secure" key.
            if (PreferenceStore::Shared().HasKey("Secure")) EncryptedPreferenceStore::Shared().SetInt("NewGame", 2);
            GuideSays(*sl, Language::GetTutLang(7));
            return;
        }
        case 10:
            GuideSays(*sl, {Language::CastleTutCheck(6)});
            Show(swipeHelper, true);
            return;
        case 16:
            if (sl->currentQuest != 7) break;
            PointAt(pointerAtSirenRock);
            GuideSays(*sl, Language::GetTutLang(16));
            sl->tutorial = 17;
            return;
        case 19:
        case 20:
        case 21:
            return PointAt(pointerAtBlackSmith);
        case 28:
            if (sl->currentQuest != 11) break;
            GuideSays(*sl, Language::GetTutLang(27));
            sl->tutorial = 29;
            return;
        default:
            break;
    }
    // Entry 6 counts as 0 when the list is too short, so the pointer also shows for a game state
    // without it.
    if (MiscQuest(*sl, 6) == 0 && sl->currentQuest == defenceQuest) return PointAt(pointerAtDefence);
    if (sl->currentQuest >= 11 && MiscQuest(*sl, 7) == 0) {
        GuideSays(*sl, Language::LangAskToRegister());
        if (loginMenu) {
            // The flag is set before the login menu opens, so that the menu already has it when it
            // starts.
            loginMenu->isSignInSettings = false;
            loginMenu->OpenLoginMenu(1);
        }
    }
}

// Explains a refused tap by the step reached. The bands are tested upwards, so the first match
// wins: at step 14 a tap on the treasure gives text 2. Above step 22 nothing is said.
void CastleWindow::TutorialOnMenuClick() {
    const int step = sl->tutorial;
    if (step <= 9) sl->LocalMessage(Language::CastleTutCheck(0));
    else if (step <= 12) sl->LocalMessage(Language::CastleTutCheck(1));
    else if (step <= 15) GuideSays(*sl, {Language::CastleTutCheck(2)});
    else if (step == 16) GuideSays(*sl, {Language::CastleTutCheck(3)});
    else if (step <= 18) sl->LocalMessage(Language::CastleTutCheck(4));
    else if (step <= 22) sl->LocalMessage(Language::CastleTutCheck(5));
}

void CastleWindow::TurnOffSwipeHelper() {
    // This is called at scroll changes, so once the hint is hidden further swipes must leave the
    // pointer where it is.
    if (!swipeHelper || !swipeHelper->shownSelf()) return;
    swipeHelper->SetShown(false);
    PointAt(pointerAtTavern);
}

void CastleWindow::SetDefCounter() {
    if (!defEnergyText) return;
    const bool shown = sl->currentQuest >= defenceQuest;
    // The text is written just when the counter is shown, for example "3 / 5".
    if (shown) defEnergyText->text = std::to_string(sl->defenceEnergy) + " / 5";
    defEnergyText->object().SetShown(shown);
}

// Writes the time left both on the dock's sign and in the ship menu, so the two agree. Without a
// voyage the sign's text is cleared.
void CastleWindow::UpdateShipBoard() {
    if (!ship || !ship->isOnVoyage) {
        if (voyageText) voyageText->text.clear();
        return;
    }
    const std::string time = ShipMenu::FormatTimeLeft(ship->currVoyageTime);
    if (voyageText) voyageText->text = time;
    if (ship->returnTime) ship->returnTime->text = time;
}

void CastleWindow::StartShipEmbark() {
    // The routine's handle is kept so that MoveShipToDock can stop the ship while it is still
    // sailing out.
    shipEmbarkCo = StartRoutine(ShipEmbarkCo());
    Show(shipSignButton, true);
    UpdateShipBoard();
}

// Moves the ship left by 0.8 units per physics step until it reaches shipAwayX, then hides it. The
// speed follows the physics rate and not the frame rate.
Routine CastleWindow::ShipEmbarkCo() {
    while (shipImage && shipImage->localPosition().x > shipAwayX) {
        Vec3 place = shipImage->localPosition();
        shipImage->SetLocalPosition({place.x - shipStep, place.y, place.z});
        co_await Wait::PhysicsStep();
    }
    Show(shipImage, false);
}

void CastleWindow::MoveShipToDock() {
    // A ship still sailing out turns back: the two glides would hold it still off the dock.
    StopRoutine(shipEmbarkCo);
    // The stopped handle is cleared, so that a later return does not try to stop it again.
    shipEmbarkCo = {};
    // With the hub off screen there is no glide to watch, so the ship is simply shown. The sign is
    // settled by the next Open.
    if (!object().shownInScene()) return Show(shipImage, true);
    StartRoutine(ShipReturnCo());
    Show(shipSignButton, false);
    if (ship) Show(ship->returnEarlyMenu, false);
}

Routine CastleWindow::ShipReturnCo() {
    if (!shipImage) co_return;
    const float y = Helpers::GetDeviceType() == 1 ? 108.f : -31.f;
    // The ship starts from the far point wherever it was before, and is placed there before it is
    // shown, so it does not flash at its old position.
    shipImage->SetLocalPosition({shipAwayX, y, 0.f});
    shipImage->SetShown(true);
    while (shipImage->localPosition().x < shipDockX) {
        shipImage->SetLocalPosition({shipImage->localPosition().x + shipStep, y, 0.f});
        co_await Wait::PhysicsStep();
    }
    // The last step can carry the ship up to 0.8 units past the dock, so it is set exactly on it.
    shipImage->SetLocalPosition({shipDockX, y, 0.f});
}

void CastleWindow::SetDailyPowerUser() {
    // Offline, the panel keeps whatever it last showed.
    if (!SaveLoad::internetConnected || !powerUserImage) return;
    SceneObject* panel = powerUserImage->object().parent();
    const bool none = powerUserTexts[0] && powerUserTexts[0]->text == "99999";
    // The panel shows once the day's top player has filled it: an empty one reads as a broken screen.
    if (panel && none) panel->SetShown(false);
    // The hub does not wait for the day's top player, nor show anything of its own when the query fails. The
    // game state runs the query: an online load asks before the hub opens.
    if (!none && powerBoard && sl) sl->StartRoutine(powerBoard->LoadTopUser(this));
}

// The pictures add up: at level 2 entries 0 and 1 are shown and the rest hidden, and at level 0
// none is shown. This has to be called again after a building's level changes.
void CastleWindow::SetCastleUpgradeImages() {
    for (size_t building = 0; building < buildingUpgradeImages.size(); ++building) {
        const int level = sl->BuildingLevel(static_cast<int>(building));
        const auto& pictures = buildingUpgradeImages[building];
        for (size_t j = 0; j < pictures.size(); ++j)
            if (pictures[j]) pictures[j]->SetShown(static_cast<int>(j) < level);
    }
}

void CastleWindow::TurnOffAllMenusOnLoad() {
    // The list holds the addresses of the members, and the pointers are read inside the loop.
    for (const auto* menu : {&blackSmithMenu, &settingsMenu, &treasureMenu, &tavernMenu, &mageTowerMenu, &shipMenu,
                             &balloonMenu, &powerMenu})
        Show(*menu, false);
    if (defenceMenu) defenceMenu->object().SetShown(false);
}

// Carries value linearly from one range to the other: 5 in 0 to 10 becomes 50 in 0 to 100. It does
// not clamp, so 15 would give 150, and inMin must differ from inMax because their difference is
// the divisor.
float CastleWindow::Map(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}
