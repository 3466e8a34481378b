#pragma once
#include "core/GenericWindow.h"

// The tower-defence mode: its world map and its matches.
class DefenceWindow : public GenericWindow {};
