#pragma once

#include <stdexcept>

class ScriptedPlayer;

// The party fell in a battle met on a walk: the game-over screen follows.
struct PartyFell : std::runtime_error {
    PartyFell() : std::runtime_error("the party fell in battle") {}
};

// Fights the battle on the screen to its end as a player does who only attacks: reads the lines said in it,
// taps Attack and then the first monster still standing at each turn of a hero, and closes the result screen.
// Returns whether the battle was won (the result screen showed); stops the run when the battle does not end.
bool FightBattle(ScriptedPlayer& player);
// Fights the battle that is coming, or shown, to its end and reads what is said after it; PartyFell when it is
// lost.
void WinTheBattle(ScriptedPlayer& player);
// Reads every line of the dialogue window shown, a tap at a time, until it closes.
void ReadDialogue(ScriptedPlayer& player);
