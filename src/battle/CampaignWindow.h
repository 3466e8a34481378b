#pragma once
#include "core/GenericWindow.h"

// The real-time auto-battle arena.
class CampaignWindow : public GenericWindow {};
