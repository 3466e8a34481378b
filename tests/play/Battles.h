#pragma once

#include <stdexcept>

class ScriptedPlayer;

// The party fell in a battle met on a walk: the game-over screen follows.
struct PartyFell : std::runtime_error {
    PartyFell() : std::runtime_error("the party fell in battle") {}
};

// Fights the battle on the screen to its end as a player does: reads the lines said in it and, at each turn of
// a hero, uses a skill of its list where one pays (a heal where a hero's health bar shows low, a skill on every
// monster where several stand, a strike on one), with the magic its icon shows and its cooldown come back;
// otherwise taps Attack and the first monster still standing. Closes the result screen.
// Returns whether the battle was won (the result screen showed); stops the run when the battle does not end.
bool FightBattle(ScriptedPlayer& player);
// Fights the battle that is coming, or shown, to its end and reads what is said after it; PartyFell when it is
// lost.
void WinTheBattle(ScriptedPlayer& player);
// Reads every line of the dialogue window shown, a tap at a time, until it closes.
void ReadDialogue(ScriptedPlayer& player);
