#include "play/Chapters.h"

bool PlayChapterThree(ScriptedPlayer&, QuestLog&, int) { return false; }
