#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider2D.h"

namespace {
Physics2D* running = nullptr;

bool SameSpace(const Collider2D& a, const Collider2D& b) { return a.InScreenSpace() == b.InScreenSpace(); }
}  // namespace

Physics2D::Physics2D() { running = this; }
Physics2D::~Physics2D() {
    if (running == this) running = nullptr;
}

Physics2D* Physics2D::current() { return running; }

std::vector<Collider2D*> Physics2D::Touchable() {
    std::vector<Collider2D*> found;
    if (!Engine::Exists()) return found;
    for (Collider2D* c : Engine::Get().root().GetComponentsInChildren<Collider2D>())
        if (c->Touchable()) found.push_back(c);
    return found;
}

void Physics2D::Tell(SceneObject* self, SceneObject* other, bool enter) {
    if (!self || !other) return;
    for (const auto& c : self->Components()) {
        if (!c->IsActive()) continue;
        if (enter) Engine::Call(*c, "OnContactEnter", [&] { c->OnContactEnter(*other); });
        else Engine::Call(*c, "OnContactExit", [&] { c->OnContactExit(*other); });
    }
}

void Physics2D::PhysicsStep() {
    const auto areas = Touchable();
    std::vector<Pair> now;
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            Collider2D *a = areas[i], *b = areas[j];
            if (&a->object() == &b->object() || !SameSpace(*a, *b) || !a->Overlaps(*b)) continue;
            now.emplace_back(a, b);
        }
    const auto inNow = [&](const Contact& c) {
        return std::any_of(now.begin(), now.end(), [&](const Pair& p) {
            return (p.first == c.a.get() && p.second == c.b.get()) || (p.first == c.b.get() && p.second == c.a.get());
        });
    };
    // Ended contacts first, then the new ones, each told to both sides.
    std::vector<Contact> kept, ended;
    for (auto& c : contacts) (c.a && c.b && inNow(c) ? kept : ended).push_back(c);
    std::vector<Contact> began;
    for (const auto& [a, b] : now) {
        const bool known = std::any_of(kept.begin(), kept.end(), [&](const Contact& c) {
            return (c.a.get() == a && c.b.get() == b) || (c.a.get() == b && c.b.get() == a);
        });
        if (!known) began.push_back({a, b, &a->object(), &b->object()});
    }
    contacts = kept;
    contacts.insert(contacts.end(), began.begin(), began.end());
    for (const auto& c : ended) {
        Tell(c.objectA.get(), c.objectB.get(), false);
        Tell(c.objectB.get(), c.objectA.get(), false);
    }
    for (const auto& c : began) {
        Tell(c.objectA.get(), c.objectB.get(), true);
        Tell(c.objectB.get(), c.objectA.get(), true);
    }
}

bool Physics2D::InContact(const Collider2D& a, const Collider2D& b) const {
    return std::any_of(contacts.begin(), contacts.end(), [&](const Contact& c) {
        return (c.a.get() == &a && c.b.get() == &b) || (c.a.get() == &b && c.b.get() == &a);
    });
}

std::optional<RaycastHit> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::string_view tag) {
    const float length = direction.Length();
    if (length <= 0.f) return std::nullopt;
    const Vec2 unit = direction * (1.f / length);
    std::optional<RaycastHit> best;
    for (Collider2D* c : Touchable()) {
        if (c->InScreenSpace() || (!tag.empty() && c->object().tag != tag)) continue;
        const float t = c->RayDistance(origin, unit, distance);
        if (t < 0.f || (best && t >= best->distance)) continue;
        best = RaycastHit{c, &c->object(), origin + unit * t, t};
    }
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> found;
    for (Collider2D* c : Touchable())
        if (!c->InScreenSpace() && c->ContainsPoint(point)) found.push_back(c);
    return found;
}
