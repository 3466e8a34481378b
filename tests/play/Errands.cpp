/*
 * Drives the game through its screens by object paths: a step taps or walks, waits for the next
 * screen and reads away the dialogue that opens over it. The castle errands go through TapBuilding
 * and leave by a back or leave button, so the next one finds the town again. SetOut crosses from
 * castle to map, and GoHome or ComeBackFromTheFall crosses back. TryUntilNoneFalls ties these
 * together by healing, running a whole trip and catching PartyFell. Nothing is remembered here
 * between calls; the state lives in the game, the player and the quest log.
 */
#include "play/Errands.h"

#include <cstdlib>

#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "play/Battles.h"
#include "play/MapWalk.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"

namespace Errands {

namespace {
constexpr const char* topMenu = "DungeonTopUI/Bar/MenuButton";
constexpr const char* registerOffline = "LoginMenu/Panel/CreateUserChoices/Offline";
constexpr const char* tavern = "CastleWindow/TavernMenu/";
constexpr const char* picker = "CastleWindow/DungeonMenu/";
constexpr int eastGate = 49;

// Judges by the middle of the object alone, so a building cut by the screen's edge still counts
// while its middle lies strictly between 0 and 540.
bool OnScreen(ScriptedPlayer& player, const std::string& path) {
    const float x = player.ScreenMiddle(path).x;
    return x > 0.f && x < 540.f;
}

// Taps the heroes of the party picker's list, up to the party's three.
void PickTheParty(ScriptedPlayer& player) {
    // The count rises only for heroes shown, since the test of visibility comes first; hidden rows
    // use up none of the three places.
    int picked = 0;
    for (const SceneObject* hero : player.At(std::string(picker) + "HeroButtonList").Children())
        if (hero->shownInScene() && picked++ < 3) player.Tap(*hero);
}
}  // namespace

void TapBuilding(ScriptedPlayer& player, const std::string& name) {
    const std::string path = "CastleWindow/CastleScroll/Town/" + name;
    // The castle asks now and then for an account; the account comes later, offline for now.
    if (player.IsShown(registerOffline)) player.Tap(registerOffline);
    // The position is measured again after each swipe, and four swipes are the limit; the tap
    // follows either way.
    for (int swipe = 0; swipe < 4 && !OnScreen(player, path); ++swipe) {
        // A building to the right needs the finger to move left, from 450 to 90, which pulls the
        // town along with it.
        const bool right = player.At(path).position().x > player.At("CastleWindow").position().x;
        player.Swipe({right ? 450.f : 90.f, 350.f}, {right ? 90.f : 450.f, 350.f});
    }
    player.Tap(path);
    player.Wait(1.0);
    ReadDialogue(player);
}

void ClaimAtTheQuestBoard(ScriptedPlayer& player, QuestLog& quests, int quest) {
    constexpr const char* room = "CastleWindow/ThroneRoomMenu/";
    // Skipped when the throne room is already open, so a caller may come straight from another of
    // its pages.
    if (!player.IsShown("CastleWindow/ThroneRoomMenu")) TapBuilding(player, "CastleButton");
    player.Step("the quest board at quest " + std::to_string(quest));
    player.Tap(std::string(room) + "MenuButton0");
    ReadDialogue(player);
    // Has to come before the accept button, while the board still shows this quest.
    quests.ExpectOnTheBoard(quest);
    player.Tap(std::string(room) + "QuestBoard/AcceptButton");
    player.Wait(1.0);
    ReadDialogue(player);
    player.Tap(std::string(room) + "LeaveButton");
    ReadDialogue(player);
    quests.ExpectDone(quest);
}

void HealTheParty(ScriptedPlayer& player) {
    player.Step("healing at the tavern");
    const std::string menu = std::string(tavern) + "TavernHeroClickMenu/";
    // Back from a fall the castle may still be fading in and let a tap pass: tap again until it opens.
    player.WaitUntil(
        [&] {
            // TapBuilding runs inside the condition and so repeats on each check; the test before
            // it keeps a tap from landing on the town once the tavern is open.
            if (!player.IsShown("CastleWindow/TavernMenu")) TapBuilding(player, "TavernButton");
            return player.IsShown("CastleWindow/TavernMenu");
        },
        15.0, "the tavern to open");
    for (const SceneObject* hero : player.At(std::string(tavern) + "Owned/UnlockedList").Children()) {
        if (!hero->shownInScene()) continue;
        player.Tap(*hero);
        ReadDialogue(player);
        // A hero whose heal button cannot be tapped is passed over without an error.
        if (player.CanTap(menu + "HealButton")) player.Tap(menu + "HealButton");
        player.Wait(1.0);
        ReadDialogue(player);
        if (player.IsShown(menu + "CloseButton")) player.Tap(menu + "CloseButton");
    }
    player.Tap(std::string(tavern) + "BackButton");
    ReadDialogue(player);
}

int PartyPower(ScriptedPlayer& player) {
    player.Step("the party's power at the tavern");
    TapBuilding(player, "TavernButton");
    // The tavern lists its heroes by level; the party picker takes the first three hired in the order of their
    // rows' names, the heroes' numbers.
    const std::string list = std::string(tavern) + "Owned/UnlockedList";
    const SceneObject& rows = player.At(list);
    int power = 0, heroes = 0;
    // Ids are tried upwards from 0 until three shown heroes are counted or a row is missing. With
    // Hero1 hidden, the sum takes Hero0, Hero2 and Hero3.
    for (int id = 0; heroes < 3 && rows.FindChild("Hero" + std::to_string(id)); ++id) {
        const std::string row = list + "/Hero" + std::to_string(id);
        if (!player.IsShown(row)) continue;
        ++heroes;
        player.Tap(row);
        ReadDialogue(player);
        player.Tap(std::string(tavern) + "TavernHeroClickMenu/InfoButton");
        // Text that does not start with a number adds 0 to the sum.
        power += std::atoi(player.ReadText(std::string(tavern) + "HeroInfoMenu/Power").c_str());
        player.Tap(std::string(tavern) + "HeroInfoMenu/CloseButton");
        if (player.IsShown(std::string(tavern) + "TavernHeroClickMenu/CloseButton"))
            player.Tap(std::string(tavern) + "TavernHeroClickMenu/CloseButton");
    }
    player.Tap(std::string(tavern) + "BackButton");
    ReadDialogue(player);
    return power;
}

void SetOut(ScriptedPlayer& player) {
    player.Step("the castle's gate");
    TapBuilding(player, "GateButton");
    // A story run left on the map could go on; a new one sets out from the castle with the party healed.
    const std::string left = std::string(picker) + "LoadLastDungeonMenu/";
    // This menu appears only when a run was left; otherwise the picker is ready at once.
    if (player.IsShown(std::string(picker) + "LoadLastDungeonMenu")) {
        player.Tap(left + "NewButton");
        player.Tap(left + "ConfirmNewMapMenu/YesButton");
    }
    PickTheParty(player);
    player.Tap(std::string(picker) + "StartButton");
    player.WaitUntilShown("StoryWindow", 5.0);
    player.Wait(1.0);
    ReadDialogue(player);
}

void GoHome(ScriptedPlayer& player) {
    player.Step("home by the top menu");
    ReadDialogue(player);
    player.Tap(topMenu);
    player.Tap("DungeonTopUI/UIMenu/ExitMapButton");
    // Dialogue is read on every check, because a line that comes up during the change of screen
    // could hold it up.
    player.WaitUntil([&] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0, "the castle");
    ReadDialogue(player);
}

void ComeBackFromTheFall(ScriptedPlayer& player) {
    player.Tap(player.WaitUntilShown("GameOverWindow/NextButton", 10.0));
    player.WaitUntil([&] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0,
                     "the castle after the fall");
}

// The trip is played from its beginning after each fall, so it must start in the castle and set
// out by itself. Only PartyFell is caught; any other exception ends the attempts.
void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip) {
    for (int tries = 1;; ++tries) {
        if (tries > 5) player.Stop("the party fell " + where + " five times");
        HealTheParty(player);
        try {
            return trip();
        } catch (const PartyFell&) {
            ComeBackFromTheFall(player);
        }
    }
}

// Cuts the leading "Player" off the figure's name: "PlayerFarm" gives "Farm".
std::string LevelShown(ScriptedPlayer& player) { return HeroOnMap(player).name.substr(std::string("Player").size()); }

void WalkEastTo(ScriptedPlayer& player, const std::string& level, const std::vector<int>& avoid) {
    player.Step("the way to " + level);
    // The walk ends when the level's name changes to the one wanted, so the name must match
    // exactly.
    WalkToTile(player, eastGate, [&] { return LevelShown(player) == level; }, 60, "MapContainer", avoid);
    ReadDialogue(player);
}

bool Grind(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid, int rounds) {
    player.Step("the monsters of " + LevelShown(player));
    // Even rounds walk to `from`, odd ones to `to`: three rounds go from, to, from. The goal is
    // checked before each walk and once after the last, so no walk starts when it is already
    // reached.
    for (int round = 0; round < rounds; ++round) {
        if (quests.GoalReachedOnTheMap()) return true;
        WalkToTile(player, round % 2 ? to : from, {}, 60, "MapContainer", avoid);
    }
    return quests.GoalReachedOnTheMap();
}

void ScrollIntoView(ScriptedPlayer& player, const std::string& list, const std::string& row) {
    constexpr float reach = 160.f;
    const Vec2 frame = player.ScreenMiddle(list);
    // The row's middle lies that far from the frame's at most while all of the row shows.
    const auto height = [&](const std::string& path) { return player.At(path).GetComponent<UiRect>()->size().y; };
    // A list 400 high with rows of 100 gives 150: a row whose middle is 120 from the frame's
    // middle shows whole, one at 170 is cut.
    const float half = (height(list) - height(row)) / 2.f;
    for (int swipe = 0; swipe < 12; ++swipe) {
        const float offset = player.ScreenMiddle(row).y - frame.y;
        if (offset > -half && offset < half) return;
        // The finger moves the list the way it slides: up to bring a row from below.
        const float way = offset < 0.f ? reach : -reach;
        // The swipe is centred on the frame so that both ends stay near its middle. For a row
        // below, `way` is 160 and the finger goes from 80 under the middle to 80 above it.
        player.Swipe({frame.x, frame.y - way / 2.f}, {frame.x, frame.y + way / 2.f});
        player.Wait(0.5);
    }
    player.Stop("twelve swipes did not bring " + row + " into its list");
}
}  // namespace Errands
