#pragma once
#include "core/GenericWindow.h"

// The title screen: continue, new game and the account choices.
class StartWindow : public GenericWindow {};
