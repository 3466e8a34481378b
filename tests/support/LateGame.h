#pragma once

class SaveLoad;

// The defence kingdoms are not authored yet: eight of five levels each, as the defence map will hold.
void GiveKingdoms(SaveLoad& sl);
// A game late in the story on the real records: every family the local save keeps is filled with values that
// differ from a new game's and from each other. The game is active.
void FillLateGame(SaveLoad& sl);
