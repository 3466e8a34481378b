#pragma once
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

class Collider2D;

// What a ray met first.
struct RaycastHit {
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;
    Vec2 point;
    float distance = 0.f;
};

// The contacts between physics areas, worked out after the physics hooks of every step: pairs that began to
// overlap get OnContactEnter, pairs that stopped (moved apart, hidden, disabled, destroyed) get OnContactExit,
// on the components of both objects that are still active.
class Physics2D : public EngineSystem {
public:
    Physics2D();
    ~Physics2D() override;

    // The running physics (null when there is none).
    static Physics2D* current();

    // The first world-space area a ray meets within `distance` (optionally only areas with the tag).
    static std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                             std::string_view tag = {});
    // Every world-space area containing a point.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);

    // Whether two areas are in contact as of the last step.
    bool InContact(const Collider2D& a, const Collider2D& b) const;

    void PhysicsStep() override;

private:
    using Pair = std::pair<Collider2D*, Collider2D*>;
    struct Contact {
        Ref<Collider2D> a, b;
        Ref<SceneObject> objectA, objectB;
    };
    static std::vector<Collider2D*> Touchable();
    static void Tell(SceneObject* self, SceneObject* other, bool enter);

    std::vector<Contact> contacts;
};
