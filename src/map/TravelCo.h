#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Image;
class SceneObject;
class StoryMap;

// The raft scene over a black screen: the raft comes in, carries the hero off one side and in from the other,
// and the destination level is built behind the black before it fades away.
class TravelCo : public Component {
public:
    Ref<StoryMap> sm;
    Ref<SceneObject> travelParent;
    Ref<Image> player;  // the hero's picture in the scene
    Ref<SceneObject> raft;
    Ref<Image> fader;

    void StartTravel();

private:
    Routine StartTravelCo();
};
