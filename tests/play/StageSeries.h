#pragma once
#include <string>

class ScriptedPlayer;

// The powers that a stage series' menu sets side by side ("163 / 274"): the party's and the shown stage's.
struct Powers {
    int party = 0, stage = 0;
};
Powers ReadPowers(ScriptedPlayer& player);

// Walks the hero of the level shown onto its stage series until the series' menu opens.
void OpenTheStages(ScriptedPlayer& player, const std::string& name);
// Fights the stages of the open series' menu in turn. True when the last stage was won (the menu closes by
// itself); false when a stage was lost, with the menu still shown at it.
bool FightTheStages(ScriptedPlayer& player, const std::string& name);
// Closes the stage series' menu, back to the map.
void CloseTheStages(ScriptedPlayer& player);
