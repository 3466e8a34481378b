#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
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
// on the components of both objects that are still active. Each step tells the ended contacts first, then the
// new ones, each pair in the order its areas became active, so runs repeat exactly. Pairs where neither object
// has a component that hears contacts are not followed.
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

    // Whether two areas are in contact as of the last step (of the pairs followed).
    bool InContact(const Collider2D& a, const Collider2D& b) const;

    void PhysicsStep() override;

private:
    friend class Collider2D;
    // Two areas in contact, named by their activations (first < second).
    struct Contact {
        uint64_t first = 0, second = 0;
        Ref<SceneObject> objectA, objectB;
    };
    struct Known {
        Contact contact;
        int64_t seenAt = 0;  // the last step at which its areas overlapped
    };
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& pair) const;
    };
    class Trees;

    // Works out an area's shape for this step and keeps it in the tree of its space.
    void Place(Collider2D& area);
    void Drop(Collider2D& area);
    // Marks every pair of areas overlapping now as seen; the pairs not known before go into `began`.
    void SeeOverlaps(std::vector<Contact>& began);
    void See(Collider2D& a, Collider2D& b, std::vector<Contact>& began);
    // Takes the known contacts not seen this step out into `ended`.
    void TakeEnded(std::vector<Contact>& ended);
    static void Tell(SceneObject* self, SceneObject* other, bool enter);

    std::unique_ptr<Trees> trees;
    // The contacts as of the last step, by their pair of activations: a step only looks up what it sees, and
    // sorts only what changed.
    std::unordered_map<std::pair<uint64_t, uint64_t>, Known, PairHash> contacts;
    int64_t steps = 0;
};
