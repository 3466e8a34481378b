/*
 * Drives the castle and story-map screens through taps, swipes and waits on the ScriptedPlayer.
 * What is on screen is the state these functions share, so each one relies on where the one before
 * it ended: a trip sets out from the castle, and healing needs the castle's town in view.
 * TryUntilNoneFalls ties them together: it heals, runs the caller's trip, and turns a PartyFell
 * thrown from it into a walk back through the game-over screen and another try. Dialogue is read
 * after most steps, since lines left open would stand between the player and the next tap.
 */
#include "play/CastleErrands.h"

#include <algorithm>

#include "platform/Image.h"

#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/MapWalk.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"

namespace CastleErrands {

namespace {
constexpr const char* topMenu = "DungeonTopUI/Bar/MenuButton";
constexpr const char* registerOffline = "LoginMenu/Panel/CreateUserChoices/Offline";
constexpr const char* picker = "CastleWindow/DungeonMenu/";
constexpr const char* tavernHero = "CastleWindow/TavernMenu/TavernHeroClickMenu/";
// The gates of every outdoor level: west and east.
constexpr int westGate = 40, eastGate = 49;
constexpr size_t partySize = 3;

// Both edges are excluded: a middle at exactly 0 or 540 still counts as beyond the screen.
bool OnScreen(ScriptedPlayer& player, const std::string& path) {
    const float x = player.ScreenMiddle(path).x;
    return x > 0.f && x < 540.f;
}

// Whether a hero button of the picker shows the face of `face` (a hero's face picture, "hero6_face").
bool ShowsFace(const SceneObject& button, const std::string& face) {
    // A button with no Face child, or a Face without an Image, counts as not matching.
    const SceneObject* shown = button.FindChild("Face");
    const Image* picture = shown ? shown->GetComponent<Image>() : nullptr;
    // A prefix match, so `face` should run on past the number: "hero1_face" leaves out
    // "hero10_face", while "hero1" would take both.
    return picture && picture->sprite.name.starts_with(face);
}

// Taps the hero with the face of `leader` first where the picker offers it, then the others of its list in
// order, up to the party's three.
void PickTheParty(ScriptedPlayer& player, const std::string& leader) {
    const auto heroes = player.At(std::string(picker) + "HeroButtonList").Children();
    std::vector<const SceneObject*> offered;
    for (const SceneObject* hero : heroes)
        if (hero->shownInScene()) offered.push_back(hero);
    // The partition is stable, so the others keep the list's order: with 2, 5, 6, 7 offered and 6
    // leading, the taps go to 6, 2, 5. With no leader, or one not offered, the order stays as it
    // was.
    std::stable_partition(offered.begin(), offered.end(),
                          [&](const SceneObject* hero) { return !leader.empty() && ShowsFace(*hero, leader); });
    for (size_t picked = 0; picked < offered.size() && picked < partySize; ++picked) player.Tap(*offered[picked]);
}
}  // namespace

void TapBuilding(ScriptedPlayer& player, const std::string& name) {
    const std::string path = "CastleWindow/CastleScroll/Town/" + name;
    // The castle asks now and then for an account; this player stays offline.
    if (player.IsShown(registerOffline)) player.Tap(registerOffline);
    for (int swipe = 0; swipe < 4 && !OnScreen(player, path); ++swipe) {
        // A building right of the window's middle is brought in by dragging the town left, from
        // 450 to 90, and one on the left by the opposite drag. The side is worked out anew before
        // each swipe.
        const bool right = player.At(path).position().x > player.At("CastleWindow").position().x;
        player.Swipe({right ? 450.f : 90.f, 350.f}, {right ? 90.f : 450.f, 350.f});
    }
    player.Tap(path);
    player.Wait(1.0);
    ReadDialogue(player);
}

void HealTheParty(ScriptedPlayer& player) {
    player.Step("healing at the tavern");
    // Back from a fall the castle may still be fading in and let a tap pass: tap again until it opens.
    player.WaitUntil(
        [&player] {
            // The condition itself taps, so each check that finds the tavern closed makes another
            // attempt.
            if (!player.IsShown("CastleWindow/TavernMenu")) TapBuilding(player, "TavernButton");
            return player.IsShown("CastleWindow/TavernMenu");
        },
        15.0, "the tavern to open");
    for (const SceneObject* hero : player.At("CastleWindow/TavernMenu/Owned/UnlockedList").Children()) {
        if (!hero->shownInScene()) continue;
        player.Tap(*hero);
        ReadDialogue(player);
        // A hero whose heal button cannot be tapped is passed over; the menu is still closed below
        // before the next hero.
        if (player.CanTap(std::string(tavernHero) + "HealButton")) player.Tap(std::string(tavernHero) + "HealButton");
        player.Wait(1.0);
        ReadDialogue(player);
        if (player.IsShown(std::string(tavernHero) + "CloseButton"))
            player.Tap(std::string(tavernHero) + "CloseButton");
    }
    player.Tap("CastleWindow/TavernMenu/BackButton");
    ReadDialogue(player);
}

void SetOut(ScriptedPlayer& player, const std::string& leader, bool resume) {
    player.Step("the castle's gate");
    TapBuilding(player, "GateButton");
    const std::string left = std::string(picker) + "LoadLastDungeonMenu";
    // Asking to resume with no run left falls through to picking a new party.
    if (player.IsShown(left) && resume) {
        player.Tap(left + "/LoadButton");
    } else {
        // A run left behind must be given up, and that confirmed, before the heroes can be picked.
        if (player.IsShown(left)) {
            player.Tap(left + "/NewButton");
            player.Tap(left + "/ConfirmNewMapMenu/YesButton");
        }
        PickTheParty(player, leader);
        player.Tap(std::string(picker) + "StartButton");
    }
    player.WaitUntilShown("StoryWindow", 5.0);
    player.Wait(1.0);
    ReadDialogue(player);
}

void ClaimAtTheQuestBoard(ScriptedPlayer& player, QuestLog& quests, int quest) {
    if (!player.IsShown("CastleWindow/ThroneRoomMenu")) TapBuilding(player, "CastleButton");
    player.Step("the quest board at quest " + std::to_string(quest));
    player.Tap("CastleWindow/ThroneRoomMenu/MenuButton0");
    ReadDialogue(player);
    // Checked before the accept button is tapped; ExpectDone follows once the throne room is left.
    quests.ExpectOnTheBoard(quest);
    player.Tap("CastleWindow/ThroneRoomMenu/QuestBoard/AcceptButton");
    player.Wait(1.0);
    ReadDialogue(player);
    player.Tap("CastleWindow/ThroneRoomMenu/LeaveButton");
    ReadDialogue(player);
    quests.ExpectDone(quest);
}

void GoHome(ScriptedPlayer& player) {
    player.Step("home by the top menu");
    ReadDialogue(player);
    player.Tap(topMenu);
    player.Tap("DungeonTopUI/UIMenu/ExitMapButton");
    // Dialogue is read on each check, so lines that come up during the wait do not hold it up.
    player.WaitUntil([&player] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0, "the castle");
    ReadDialogue(player);
}

void ComeBackFromTheFall(ScriptedPlayer& player) {
    player.Tap(player.WaitUntilShown("GameOverWindow/NextButton", 10.0));
    player.WaitUntil([&player] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0,
                     "the castle after the fall");
}

void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip) {
    for (int tries = 1;; ++tries) {
        // Reached on the sixth pass, after five falls, and before healing again.
        if (tries > 5) player.Stop("the party fell " + where + " five times");
        HealTheParty(player);
        try {
            // `trip` may run up to five times, so it must be able to start over from the castle.
            // Exceptions other than PartyFell pass through to the caller.
            return trip();
        } catch (const PartyFell&) {
            ComeBackFromTheFall(player);
        }
    }
}

void WalkThroughGate(ScriptedPlayer& player, const std::string& level, bool east, const std::vector<int>& avoid) {
    player.Step("the way to " + level);
    // The walk's end condition is the hero's object on the map bearing the new level's name,
    // "Player" followed by `level`.
    WalkToTile(player, east ? eastGate : westGate,
               [&player, level] { return HeroOnMap(player).name == "Player" + level; }, 60, "MapContainer", avoid);
    ReadDialogue(player);
}

void Grind(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid) {
    player.Step("the monsters of the fields");
    // The goal is looked at only between walks, so one already reached means no walk at all. Even
    // rounds head for `from`, odd ones for `to`; rounds 0 to 40 allow 41 walks before the run is
    // stopped.
    for (int round = 0; !quests.GoalReachedOnTheMap(); ++round) {
        if (round > 40) player.Stop("the quest's goal was not reached by walking the fields");
        WalkToTile(player, round % 2 ? to : from, {}, 60, "MapContainer", avoid);
    }
}
}  // namespace CastleErrands
