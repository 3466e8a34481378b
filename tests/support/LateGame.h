#pragma once

class SaveLoad;

// A game late in the story on the real records, the authored defence kingdoms among them: every family the
// local save keeps is filled with values that differ from a new game's and from each other. The game is active.
void FillLateGame(SaveLoad& sl);
// A game on this device at the castle early in the story (quest 12, asked to make an account already), with
// the gold given, saved as the local save writes it; false when the save could not be written.
bool SaveCastleGame(SaveLoad& sl, int gold);
