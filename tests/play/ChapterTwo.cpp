#include "play/Chapters.h"

bool PlayChapterTwo(ScriptedPlayer&, QuestLog&, int) { return false; }
