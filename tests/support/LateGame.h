#pragma once

class SaveLoad;

// A game late in the story on the real records, the authored defence kingdoms among them: every family the
// local save keeps is filled with values that differ from a new game's and from each other. The game is active.
void FillLateGame(SaveLoad& sl);
