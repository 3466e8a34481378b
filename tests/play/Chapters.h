#pragma once

class QuestLog;
class ScriptedPlayer;

// The later chapters of the main quest line, each played from where the one before left the game. Each plays a
// main quest of its own from under way to done and returns true, or returns false for a quest it does not hold.
bool PlayChapterTwo(ScriptedPlayer& player, QuestLog& quests, int quest);    // quests 23 to 33
bool PlayChapterThree(ScriptedPlayer& player, QuestLog& quests, int quest);  // quests 34 to 42
bool PlayChapterFour(ScriptedPlayer& player, QuestLog& quests, int quest);   // quests 43 to the last
