#include "defence/DefenceMenu.h"

#include "core/SaveLoad.h"

void DefenceMenu::StartDefence() { SaveLoad::currGameMode = GameMode::Defence; }
