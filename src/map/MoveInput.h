#pragma once
#include <vector>

#include "map/Player.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The on-screen move buttons and the swipes of one map mode: each gives the hero figure one pending step, and a
// held button keeps giving them.
class MoveInput : public Component {
public:
    Ref<Player> currPlayer;  // the figure driven
    bool isHeldDown = false;  // a move button is held
    int currDir = 0;          // the held button's direction: 0 left, 1 right, 2 down, 3 up

    // A move button went down: that step at once, and again every frame while held.
    void MoveHero(int dir);
    // The move buttons went up.
    void MoveReleased();
    // One pending step for the figure: 0 left, 1 right, 2 down, anything else up. Also the swipe handler.
    void MoveSelection(int dir);

    // The move inputs of the running scene: a figure asks them at each step whether a held button walks it,
    // without a search of the whole scene.
    static const std::vector<MoveInput*>& InScene();

    ~MoveInput() override;
    void OnCreate() override;
    void OnFrame() override;
    // Listens to swipes while enabled.
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
};
