#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

class Camera;
class MapEnemy;
class SceneObject;
class StoryMap;

// The story's short scripted moments on the map: the giant creeper dropping in before its battle, a boulder
// pushed one row down, and the camera zooming in.
class MapCutscene : public Component {
public:
    Ref<StoryMap> sm;
    Ref<Camera> mainCam;
    Ref<SceneObject> sceneParent;            // where the figures wait, hidden, between uses
    std::vector<Ref<SceneObject>> spriteObj;  // entry 0 the creeper's figure
    std::vector<Sprite> sceneSprites;         // entry 0 the giant creeper
    float origCamSize = 0.f;

    void StartMegaCreeper(MapEnemy& mapE);
    void StartMoveBoulder(SceneObject& boulder);
    // Changes the camera's size by zoomSpeed every physics step while it is above zoomToSize.
    Routine ZoomCam(float zoomToSize, float zoomSpeed);
    Routine MegaCreeperCo(Ref<MapEnemy> mapE);
    Routine MoveBoulder(Ref<SceneObject> boulder);
};
