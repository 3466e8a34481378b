/*
 * Plays a stage series from the map: walks the hero to the CampMode object until the menu shows,
 * then fights stage after stage. Whether the menu is shown is the state the functions share, so
 * OpenTheStages comes before the others. CloseTheStages is for a menu still open, as after a loss.
 */
#include "play/StageSeries.h"

#include <cstdio>

#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/MapWalk.h"
#include "play/ScriptedPlayer.h"

namespace {
constexpr const char* menu = "StoryWindow/CampModeMenu";
constexpr int maxStages = 3;
}  // namespace

Powers ReadPowers(ScriptedPlayer& player) {
    const std::string shown = player.ReadText(std::string(menu) + "/PowerView/Powers");
    Powers powers;
    if (std::sscanf(shown.c_str(), "%d / %d", &powers.party, &powers.stage) != 2)
        player.Stop("the stage series' menu shows no powers but \"" + shown + "\"");
    return powers;
}

void OpenTheStages(ScriptedPlayer& player, const std::string& name) {
    player.Step(name);
    WalkTowards(
        player, [&player] { return player.At("MapContainer").FindChild("CampMode"); },
        [&player] { return player.IsShown(menu); });
}

bool FightTheStages(ScriptedPlayer& player, const std::string& name) {
    // After a win the menu is either back for the next stage or gone after the last, so its
    // absence ends the loop as success.
    for (int stage = 1; player.IsShown(menu); ++stage) {
        if (stage > maxStages) player.Stop("the stage series has more than its three stages");
        player.Step(name + "'s stage " + std::to_string(stage));
        player.Tap(std::string(menu) + "/BattleButton");
        player.Wait(1.0);
        ReadDialogue(player);
        const bool won = FightBattle(player);
        player.Wait(2.0);
        ReadDialogue(player);
        if (!won) return false;
    }
    return true;
}

void CloseTheStages(ScriptedPlayer& player) { player.Tap(std::string(menu) + "/CloseButton"); }
