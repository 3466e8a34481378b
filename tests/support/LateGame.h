#pragma once

class SaveLoad;

// The defence kingdoms are not authored yet: eight of five levels each, as the defence map will hold.
void GiveKingdoms(SaveLoad& sl);
// A game late in the story on the real records: every family the local save keeps is filled with values that
// differ from a new game's and from each other. The game is active.
void FillLateGame(SaveLoad& sl);
// A game on this device at the castle early in the story (quest 12, asked to make an account already), with
// the gold given, saved as the local save writes it; false when the save could not be written.
bool SaveCastleGame(SaveLoad& sl, int gold);
