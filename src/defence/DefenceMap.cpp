#include "defence/DefenceMap.h"

#include "core/GenericWindow.h"
#include "core/WindowManager.h"

void DefenceMap::CloseToCastle() { GenericWindow::manager->Open(WindowIndex(Windows::CastleWindow), true); }
