#include "battle/GenericBattleAction.h"

void GenericBattleAction::Action(Actor& /*target1*/, Actor& /*target2*/, SceneObject& /*window*/) {}

bool GenericBattleAction::NewAction(Actor& /*target1*/, Actor& /*target2*/) { return false; }
