/*
 * Works out the shapes of box and circle areas from their object's position and scale, tests them
 * against each other, points and rays, and keeps the list of active areas. Bounds is computed
 * afresh on each call, and Shape packs it for the pair tests. Activity changes add an area to the
 * list or take it out, and destruction takes it out too.
 */
#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Physics2D.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace {
float ClampTo(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// The distance along a ray to where it enters a rectangle (0 when it starts inside), negative on a miss.
float RayToRect(Vec2 o, Vec2 d, const Rect& r, float maxDistance) {
    // near and far hold the stretch of the ray inside the sides checked so far. From (0, 0) along
    // (1, 0) to x 2..4, y -1..1, the x axis gives 2..4, the y axis changes nothing, and the answer
    // is 2.
    float near = 0.f, far = maxDistance;
    const float lo[2] = {r.x, r.y}, hi[2] = {r.xMax(), r.yMax()}, origin[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to these sides never crosses them, so it can only hit when it starts
        // between them; dividing would blow up.
        if (std::fabs(dir[axis]) < 1e-9f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.f;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / dir[axis], t1 = (hi[axis] - origin[axis]) / dir[axis];
        // A ray going in the negative direction meets the high side first.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1.f;
    }
    return near;
}
}  // namespace

bool Collider2D::InScreenSpace() const { return object().GetComponent<UiRect>() != nullptr; }

Vec2 Collider2D::Center() const {
    const Rect b = Bounds();
    return {b.x + b.width / 2.f, b.y + b.height / 2.f};
}

bool AreaShape::Overlaps(const AreaShape& other) const {
    if (circle && other.circle) {
        const Vec2 d = centre - other.centre;
        const float r = radius + other.radius;
        // Squares are compared to spare a root. Shapes that merely touch do not overlap, as with
        // Rect::Overlaps.
        return d.x * d.x + d.y * d.y < r * r;
    }
    if (circle || other.circle) {
        const AreaShape& round = circle ? *this : other;
        const Rect& b = circle ? other.box : box;
        // The box's nearest point to the centre; a centre inside the box is its own nearest point,
        // at distance 0. For centre (5, 0), radius 2 and a box ending at x 4, it is (4, 0), and 1
        // < 4 overlaps.
        const Vec2 nearest{ClampTo(round.centre.x, b.x, b.xMax()), ClampTo(round.centre.y, b.y, b.yMax())};
        const Vec2 d = round.centre - nearest;
        return d.x * d.x + d.y * d.y < round.radius * round.radius;
    }
    return box.Overlaps(other.box);
}

bool Collider2D::Overlaps(const Collider2D& other) const { return Shape().Overlaps(other.Shape()); }

namespace {
std::vector<Collider2D*>& Areas() {
    static std::vector<Collider2D*> areas;
    return areas;
}
uint64_t activations = 0;
}  // namespace

const std::vector<Collider2D*>& Collider2D::ActiveAreas() { return Areas(); }

void Collider2D::ActivityChanged() {
    // Called for both changes: an area that stopped being active only leaves.
    if (!IsActive()) return LeaveActiveAreas();
    activation = ++activations;
    Areas().push_back(this);
}

void Collider2D::LeaveActiveAreas() {
    // Leaves neither the physics nor the list with a pointer to an area about to be freed. Erasing
    // an area that is not listed does nothing.
    if (proxyOwner) proxyOwner->Drop(*this);
    std::erase(Areas(), this);
}

Collider2D::~Collider2D() { LeaveActiveAreas(); }

Rect BoxCollider2D::Bounds() const {
    const SceneObject& o = object();
    if (size == Vec2{} && InScreenSpace()) {
        Rect r = o.GetComponent<UiRect>()->ScreenRect();
        const Vec3 s = o.lossyScale();
        r.x += offset.x * s.x;
        r.y += offset.y * s.y;
        return r;
    }
    const Vec3 p = o.position();
    const Vec3 s = o.lossyScale();
    // A mirrored object has a negative scale: the size stays positive while the offset changes
    // sides.
    const float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    return {p.x + offset.x * s.x - w / 2.f, p.y + offset.y * s.y - h / 2.f, w, h};
}

bool BoxCollider2D::ContainsPoint(Vec2 point) const {
    const Rect b = Bounds();
    // All four edges count as inside, unlike Rect::Contains, which leaves out the far ones.
    return point.x >= b.x && point.x <= b.xMax() && point.y >= b.y && point.y <= b.yMax();
}

float BoxCollider2D::RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const {
    return RayToRect(origin, direction, Bounds(), maxDistance);
}

float CircleCollider2D::WorldRadius() const {
    const Vec3 s = object().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

AreaShape CircleCollider2D::Shape() const {
    const Rect b = Bounds();
    return {b, true, {b.x + b.width / 2.f, b.y + b.height / 2.f}, b.width / 2.f};
}

Rect CircleCollider2D::Bounds() const {
    const Vec3 p = object().position();
    const Vec3 s = object().lossyScale();
    const float r = WorldRadius();
    return {p.x + offset.x * s.x - r, p.y + offset.y * s.y - r, 2.f * r, 2.f * r};
}

bool CircleCollider2D::ContainsPoint(Vec2 point) const {
    const Vec2 d = point - Center();
    return d.x * d.x + d.y * d.y <= WorldRadius() * WorldRadius();
}

float CircleCollider2D::RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const {
    const Vec2 c = Center();
    const float r = WorldRadius();
    const Vec2 m = origin - c;
    if (m.x * m.x + m.y * m.y <= r * r) return 0.f;
    const float b = m.x * direction.x + m.y * direction.y;
    // Solves for the distance with a unit direction. From (0, 0) along (1, 0) to a circle at (5,
    // 0) of radius 2, b is -5, disc is 25 - 21 = 4 and t is 5 - 2 = 3. A negative t means the
    // circle lies behind.
    const float disc = b * b - (m.x * m.x + m.y * m.y - r * r);
    if (disc < 0.f) return -1.f;
    const float t = -b - std::sqrt(disc);
    return t >= 0.f && t <= maxDistance ? t : -1.f;
}
