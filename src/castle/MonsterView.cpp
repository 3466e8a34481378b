#include "castle/MonsterView.h"

#include "platform/SceneObject.h"

void MonsterView::ShowMonsterView(std::shared_ptr<Actor> actor, bool defActor) {
    monActor = std::move(actor);
    isDefActor = defActor;
    object().SetShown(true);
}
