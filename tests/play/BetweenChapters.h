#pragma once

class ScriptedPlayer;

// What the main quest line's run does between two chapters, so that the game it brings there can play the next
// one: the chapters were written from the title's shortcuts, which start them richer than the road does. The
// heroes sent to sea must be at home (none left on a run of the story map).

// Before the second chapter: the ore and timber of its hammer, axe and silk fishing rod, brought by the ship.
void PrepareForChapterTwo(ScriptedPlayer& player);
// Before the third chapter: the timber of its raft, brought by the ship.
void PrepareForChapterThree(ScriptedPlayer& player);
// Before the second chapter's last quest, below the dungeon's tenth floor: its check-point boss needs a party
// stronger than the road brings there. The ship's voyages raise the strongest heroes.
void PrepareForTheDungeonBoss(ScriptedPlayer& player);
