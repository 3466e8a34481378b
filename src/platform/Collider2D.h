#pragma once
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vec.h"

// A physics area of its object. Two areas that overlap are in contact: when a contact begins or ends, every
// component of both objects gets OnContactEnter / OnContactExit with the other object (once per physics step).
// Hidden objects and disabled areas touch nothing. The object's tag says what it is ("Enemy", "Player", ...).
// An area on an interface object (one with a UiRect) lives in screen space and touches only other such areas.
class Physics2D;

// An area's shape in its space, as a physics step works it out once for all its pair tests.
struct AreaShape {
    Rect box;  // the bounding rectangle
    bool circle = false;
    Vec2 centre;
    float radius = 0.f;

    bool Overlaps(const AreaShape& other) const;
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other)
        : Component(other), isTrigger(other.isTrigger), offset(other.offset), layer(other.layer), touches(other.touches) {}
    ~Collider2D() override;

    // A trigger area only reports contacts; a solid collider does the same (nothing in the game is pushed).
    bool isTrigger = true;
    Vec2 offset;
    // Which of 32 layers the area is on, and the layers it touches: two areas touch only when each one's mask
    // holds the other's layer, so a crowd of enemies that never hear each other costs no pair tests.
    int layer = 0;
    uint32_t touches = ~0u;
    static constexpr int layerCount = 32;
    bool TouchesLayer(int other) const { return (touches >> other & 1u) != 0; }

    // The shape's bounding rectangle in its space (world units, or screen pixels for interface areas).
    virtual Rect Bounds() const = 0;
    // Whether a point of its space is inside.
    virtual bool ContainsPoint(Vec2 point) const = 0;
    // Where a ray from `origin` along the unit `direction` first meets the shape (distance along it), if within
    // `maxDistance`; negative when it misses.
    virtual float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const = 0;
    bool Overlaps(const Collider2D& other) const;
    // Whether the area is in screen space (its object has a UiRect).
    bool InScreenSpace() const;
    // The shape's centre in its space.
    Vec2 Center() const;
    // Whether it takes part in contacts now.
    bool Touchable() const { return IsActive(); }
    virtual AreaShape Shape() const { return {Bounds(), false, {}, 0.f}; }

    // The areas that take part in contacts, in the order they became active.
    static const std::vector<Collider2D*>& ActiveAreas();

private:
    friend class Physics2D;
    void ActivityChanged() override;
    void LeaveActiveAreas();

    // What the physics keeps of the area while it is active (never copied with it).
    uint64_t activation = 0;  // when it last became active: its place in the fixed order of contacts
    Physics2D* proxyOwner = nullptr;
    int proxy = -1;
    bool screenSpace = false;
    int treeLayer = 0;
    bool listens = false;  // its object has a component that hears contacts
    AreaShape shape;
};

// A rectangle, `size` in the object's units (scaled with it), centred on the object plus offset. On an interface
// object a zero size means the object's own rectangle.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.f, 1.f};

    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size(size) {}

    Rect Bounds() const override;
    bool ContainsPoint(Vec2 point) const override;
    float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
};

// A circle, `radius` in the object's units (scaled by the larger of its x and y scale).
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius(radius) {}

    float WorldRadius() const;
    Rect Bounds() const override;
    AreaShape Shape() const override;
    bool ContainsPoint(Vec2 point) const override;
    float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
};
