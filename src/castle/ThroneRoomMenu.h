#pragma once
#include <vector>

#include "castle/Badges.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The throne room: the quest board, the badges and the building upgrades.
class ThroneRoomMenu : public Component {
public:
    // The badges; index = badge id.
    std::vector<Ref<Badges>> badges;
};
