/*
 * Plays scripted map scenes as routines that move objects, wait, and then go on. The creeper scene
 * borrows the camera and a waiting figure, puts both back when it is done, and then starts the
 * battle. References are tested again after waits where the object may have gone in the meantime.
 */
#include "map/MapCutscene.h"

#include "core/Helpers.h"
#include "map/MapEnemy.h"
#include "map/MoveCamera.h"
#include "map/StoryMap.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {
constexpr int mapMonsterBattle = 2;
// The speed is negative because it is added to the camera's size, and a smaller size shows less of
// the map.
constexpr float creeperZoom = 30.f, creeperZoomSpeed = -0.7f;
}  // namespace

void MapCutscene::StartMegaCreeper(MapEnemy& mapE) { StartRoutine(MegaCreeperCo(&mapE)); }

void MapCutscene::StartMoveBoulder(SceneObject& boulder) { StartRoutine(MoveBoulder(&boulder)); }

Routine MapCutscene::ZoomCam(float zoomToSize, float zoomSpeed) {
    if (!mainCam) co_return;
    // A zoom that would never shrink the view ends at once.
    if (zoomSpeed >= 0.f) {
        Log("camera zoom to " + std::to_string(zoomToSize) + " with a speed of " + std::to_string(zoomSpeed) +
            " would never arrive; it ends at once");
        co_return;
    }
    // The size can end slightly below the target: from 31 towards 30 at -0.7 it goes to 30.3, then
    // 29.6, and stops.
    while (mainCam && mainCam->orthographicSize > zoomToSize) {
        mainCam->orthographicSize += zoomSpeed;
        co_await Wait::PhysicsStep();
    }
}

Routine MapCutscene::MegaCreeperCo(Ref<MapEnemy> mapE) {
    StoryMap* map = sm.get();
    SceneObject* figure = spriteObj.empty() ? nullptr : spriteObj.front().get();
    if (!map || !figure || !mainCam) co_return;
    // Must be read before the zoom, as it is the size the camera gets back afterwards.
    origCamSize = mainCam->orthographicSize;
    if (SpriteRenderer* look = figure->GetComponent<SpriteRenderer>(); look && !sceneSprites.empty())
        look->sprite = sceneSprites.front();
    figure->SetParent(map->mapContainer.get(), false);
    figure->SetLocalScale({1.f, 1.f, 1.f});
    figure->SetShown(true);
    figure->SetLocalPosition({93.f, 27.f, 0.f});
    map->TogglePlayerMovement(false);
    // The follower would otherwise pull the camera back towards its target during the pan; it is
    // turned on again once the zoom is over.
    if (map->cameraFollow) map->cameraFollow->SetEnabled(false);
    // Started without being awaited, so the pan runs during the one-second wait below. The drop
    // and the zoom after it are awaited and play one after the other.
    StartRoutine(Helpers::MoveObjectLocalCo(&mainCam->object(), {93.9f, -40.3f, -10.f}, 0.5f));
    co_await Wait::Seconds(1.f);
    co_await Helpers::MoveObjectLocalCo(figure, {93.f, -44.f, 0.f}, 0.9f);
    co_await ZoomCam(creeperZoom, creeperZoomSpeed);
    if (mainCam) mainCam->orthographicSize = origCamSize;
    if (map->cameraFollow) map->cameraFollow->SetEnabled(true);
    figure->SetParent(sceneParent.get(), false);
    figure->SetShown(false);
    // The enemy may have gone during the scene, in which case no battle starts. The battle
    // receives clones, not the enemy's own actors.
    if (MapEnemy* web = mapE.get()) map->StartPreDeterminedBattle(web->GetPreLeveledActorClones(), mapMonsterBattle, web);
}

Routine MapCutscene::MoveBoulder(Ref<SceneObject> boulder) {
    if (!boulder) co_return;
    const Vec3 from = boulder->localPosition();
    // A boulder at y -32 slides to -48. The shake comes after the slide, and the last wait holds
    // back any routine that awaits this one until a second has passed.
    co_await Helpers::MoveObjectLocalCo(boulder, {from.x, from.y - 16.f, from.z}, 0.5f);
    if (sm) sm->ShakeMap(0.5f, 2.f);
    co_await Wait::RealSeconds(1.f);
}
