#pragma once
#include "core/GenericWindow.h"

// The turn-based battle, laid over the map that opened it.
class BattleWindow : public GenericWindow {};
