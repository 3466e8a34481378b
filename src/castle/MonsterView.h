#pragma once
#include <memory>

#include "core/Actor.h"
#include "platform/Component.h"

// The monster information panel of the monster book and the defence mode.
class MonsterView : public Component {
public:
    // The monster shown.
    std::shared_ptr<Actor> monActor;
    bool isDefActor = false;

    // Opens the panel for a monster (a defence enemy shows its walking speed and skill).
    void ShowMonsterView(std::shared_ptr<Actor> monActor, bool isDefActor);
};
