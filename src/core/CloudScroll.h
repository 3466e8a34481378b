#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

// Drives a layer of clouds drifting to the right: a cloud that passes the layer's edge goes back to the left
// with a new picture, size, drift and wait, and the first waiting cloud counts down one clock second at a time.
class CloudScroll : public Component {
public:
    std::vector<Ref<SceneObject>> clouds;  // each with a Cloud; at least two
    bool isGameCloud = false;  // a narrow layer of the game's screens rather than the wide castle sky
    std::vector<Sprite> lg_cloudSprites;
    std::vector<Sprite> md_cloudSprites;
    std::vector<Sprite> sm_cloudSprites;
    int lastSecond = 0;

    // Gives a cloud a new look, drift and wait, and puts it at the layer's left edge.
    void ResetRandomizeCloud(SceneObject& cloud);

    // Hides and resets every cloud and lets the first two drift in from inside the layer.
    void OnStart() override;
    void OnFrame() override;
};
