#pragma once

class ScriptedPlayer;

// What the main quest line's run does between two chapters, so that the game it brings there can play the next
// one: the chapters were written from the title's shortcuts, which start them richer than the road does.

// Before the second chapter: its hammer, axe and silk fishing rod need more timber than the quests give. The
// ship brings it home.
void PrepareForChapterTwo(ScriptedPlayer& player);
// Before the third chapter: the timber of its raft, brought by the ship.
void PrepareForChapterThree(ScriptedPlayer& player);
