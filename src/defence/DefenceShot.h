#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class DefenceMap;

// What every shot of a match shares: a straight 0.3 s flight to where its target stood, held while the match
// is paused, then its hit, then gone a frame later.
class DefenceShot : public Component {
public:
    // Defined where the map's type is complete.
    DefenceShot();
    DefenceShot(const DefenceShot& other);
    ~DefenceShot() override;

    static constexpr float flightSeconds = 0.3f;

    Ref<DefenceMap> dm;
    bool canDestroy = false;

protected:
    Routine MoveProjectileCo(Vec3 to);
    virtual void Hit() = 0;
};
