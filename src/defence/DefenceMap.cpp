#include "defence/DefenceMap.h"

#include "core/GenericWindow.h"
#include "core/WindowManager.h"

void DefenceMap::SetDefMapVariables(int kingdom, int level) {
    currKingdom = kingdom;
    kingdomLevel = level;
    currLevel = &defenceMaps.at(static_cast<size_t>(kingdom)).defLevels.at(static_cast<size_t>(level));
}

void DefenceMap::CloseToCastle() { GenericWindow::manager->Open(WindowIndex(Windows::CastleWindow), true); }
