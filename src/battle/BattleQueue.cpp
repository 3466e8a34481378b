/*
 * Matches portraits to queue entries by index and hides a portrait whose entry is null or past the
 * end; entries beyond the portraits stay undrawn.
 */
#include "battle/BattleQueue.h"

#include "battle/QueuePrefab.h"
#include "core/Actor.h"
#include "platform/SceneObject.h"

void BattleQueue::UpdateActorQ(const std::vector<std::shared_ptr<Actor>>& actors) {
    for (size_t i = 0; i < qPrefabs.size(); ++i) {
        if (!qPrefabs[i]) continue;
        const bool shown = i < actors.size() && actors[i];
        qPrefabs[i]->object().SetShown(shown);
        if (shown) qPrefabs[i]->SetUpPrefab(actors[i]->heroImage, actors[i]->battleIndex, actors[i]->isHero);
    }
}
