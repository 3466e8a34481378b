#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Actor;
class QueuePrefab;

// The strip of portraits of the turn queue, the next fighter first.
class BattleQueue : public Component {
public:
    std::vector<Ref<QueuePrefab>> qPrefabs;
    Ref<SceneObject> qHolder;

    // Shows the first entries of the queue, one portrait each; the other portraits hide.
    void UpdateActorQ(const std::vector<std::shared_ptr<Actor>>& actors);
};
