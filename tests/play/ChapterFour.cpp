#include "play/Chapters.h"

bool PlayChapterFour(ScriptedPlayer&, QuestLog&, int) { return false; }
