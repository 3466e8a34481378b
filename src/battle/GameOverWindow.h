#pragma once
#include "core/GenericWindow.h"

// The screen shown after a party is defeated on a map.
class GameOverWindow : public GenericWindow {};
