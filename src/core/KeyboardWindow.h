#pragma once
#include "core/GenericWindow.h"

// The on-screen keypad for entering numbers and names.
class KeyboardWindow : public GenericWindow {};
