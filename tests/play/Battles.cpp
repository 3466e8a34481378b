#include "play/Battles.h"

#include <string>

#include "play/ScriptedPlayer.h"

namespace {
constexpr const char* dialogue = "DisplayWindow/TapArea";
constexpr const char* dialogueBox = "DisplayWindow/Panel";  // what the player taps: the box of the lines
constexpr const char* attack = "BattleWindow/ActionsGroup/MainCommands/AttackButton";
constexpr const char* resultNext = "BattleWindow/BattleOverMenu/ContinueButton";
constexpr const char* revive = "BattleWindow/ReviveScreen/ReviveButton";
constexpr const char* decline = "BattleWindow/ReviveScreen/DeclineButton";
constexpr int monsterSlots = 3;

// Taps the first monster that can be aimed at; false when none can.
bool TapTarget(ScriptedPlayer& player) {
    for (int slot = 0; slot < monsterSlots; ++slot) {
        const std::string target = "BattleWindow/MonsterSlot" + std::to_string(slot) + "/Target";
        if (!player.IsShown(target)) continue;
        player.Tap(target);
        return true;
    }
    return false;
}

// The party fell: a gem brings it back; without one the revive screen stays, and the battle is left lost.
void Revive(ScriptedPlayer& player) {
    player.Tap(revive);
    player.Wait(1.0);
    if (player.IsShown(decline)) player.Tap(decline);
}
}  // namespace

void ReadDialogue(ScriptedPlayer& player) {
    // A tap shows the whole of a line still typing out, the next tap the next line; the last one fades away.
    for (int tap = 0; player.IsShown(dialogue); ++tap) {
        if (tap > 400) player.Stop("the dialogue does not end");
        player.Tap(dialogueBox);
    }
}

bool FightBattle(ScriptedPlayer& player) {
    constexpr double longest = 600.0;  // game seconds
    bool won = false;
    for (double waited = 0.0; player.IsShown("BattleWindow"); waited += 0.25) {
        if (waited > longest) player.Stop("the battle does not end");
        if (player.IsShown(dialogue)) ReadDialogue(player);
        else if (player.IsShown(resultNext)) {
            won = true;
            player.Wait(0.5);  // the gains begin to count up; Continue adds the rest at once
            player.Tap(resultNext);
        }
        else if (player.CanTap(revive)) Revive(player);
        else if (player.IsShown(attack)) player.Tap(attack);
        else if (!TapTarget(player)) player.Wait(0.25);
    }
    return won;
}

void WinTheBattle(ScriptedPlayer& player) {
    player.WaitUntil([&] { return player.IsShown("BattleWindow"); }, 15.0, "the battle");
    if (!FightBattle(player)) throw PartyFell();
    player.Wait(1.0);
    ReadDialogue(player);
}
