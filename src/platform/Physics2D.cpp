/*
 * Finds which areas overlap in each step and tells their objects when a contact begins or ends.
 * PhysicsStep places every active area in a tree, queries the trees around the listening areas,
 * stamps each overlapping pair with the step number and treats pairs without the new stamp as
 * ended. Pairs are keyed by the areas' activation numbers, smaller first, which gives both one key
 * for a pair and a repeatable order. Raycast and OverlapPointAll do not use the trees; they scan
 * the active areas directly.
 */
#include "platform/Physics2D.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>

#include "platform/Collider2D.h"

namespace {
// The instance constructed last; its destructor sets this back to null, while destroying an older
// one leaves it alone.
Physics2D* running = nullptr;

// The tree's unit, in the game's (pixels, or world units of a pixel each): the tree pads each box with a tenth of
// its unit and looks ahead four steps of motion, so that an area moving a little is not placed anew every step.
constexpr float treeUnit = 16.f;

// Used for stored boxes and query boxes alike, so both are in tree units: an edge at 32 lies at 2
// in the tree.
b2AABB Box(const Rect& r) {
    b2AABB box;
    box.lowerBound.Set(r.x / treeUnit, r.y / treeUnit);
    box.upperBound.Set(r.xMax() / treeUnit, r.yMax() / treeUnit);
    return box;
}

// Whether an object has a component that hears contacts (enabled or not).
bool Listens(const SceneObject& object) {
    return std::any_of(object.Components().begin(), object.Components().end(),
                       [](const auto& c) { return c->HasHook(Component::ContactHook); });
}

// By first number, then second: (2, 9) comes before (3, 4), and (3, 4) before (3, 5).
bool Before(const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; }
}  // namespace

// The broad phase: one tree of areas per space (world, screen) and layer, so a step tests only areas whose boxes
// meet and whose layers touch.
class Physics2D::Trees {
public:
    // `screen` is the index: 0 for the world, 1 for the screen.
    b2DynamicTree& Of(bool screen, int layer) { return trees[screen][layer]; }
    const b2DynamicTree& Of(bool screen, int layer) const { return trees[screen][layer]; }

private:
    b2DynamicTree trees[2][Collider2D::layerCount];
};

Physics2D::Physics2D() : trees(std::make_unique<Trees>()) { running = this; }
Physics2D::~Physics2D() {
    // Areas can outlive this object. Without an owner they get a fresh proxy from the next
    // Physics2D that places them, instead of a call into this one.
    for (Collider2D* area : Collider2D::ActiveAreas())
        if (area->proxyOwner == this) area->proxyOwner = nullptr;
    if (running == this) running = nullptr;
}

Physics2D* Physics2D::current() { return running; }

void Physics2D::Place(Collider2D& area) {
    // Read before the shape is replaced below; the tree needs the movement since the last
    // placement.
    const Vec2 lastCentre{area.shape.box.x + area.shape.box.width / 2.f, area.shape.box.y + area.shape.box.height / 2.f};
    const bool screen = area.InScreenSpace();
    // Clamped because the layer indexes the tree array.
    const int layer = std::clamp(area.layer, 0, Collider2D::layerCount - 1);
    // A proxy belongs to one tree, so a change of owner, space or layer means leaving the old tree
    // first. Drop finds that tree through the stored screenSpace and treeLayer, so it must run
    // before they are overwritten.
    if (area.proxyOwner && (area.proxyOwner != this || area.screenSpace != screen || area.treeLayer != layer))
        area.proxyOwner->Drop(area);
    area.shape = area.Shape();
    area.screenSpace = screen;
    area.treeLayer = layer;
    // Looked up once per step, so both sides of a pair agree on who listens throughout the
    // queries.
    area.listens = Listens(area.object());
    b2DynamicTree& tree = trees->Of(screen, layer);
    if (!area.proxyOwner) {
        area.proxy = tree.CreateProxy(Box(area.shape.box), &area);
        area.proxyOwner = this;
        return;
    }
    const Rect& b = area.shape.box;
    // The last argument is the movement of the centre in tree units: 8 pixels to the right is 0.5.
    tree.MoveProxy(area.proxy, Box(b),
                   {(b.x + b.width / 2.f - lastCentre.x) / treeUnit, (b.y + b.height / 2.f - lastCentre.y) / treeUnit});
}

void Physics2D::Drop(Collider2D& area) {
    // Leaves an area alone when it has no proxy or its proxy is in another instance's tree.
    if (area.proxyOwner != this) return;
    trees->Of(area.screenSpace, area.treeLayer).DestroyProxy(area.proxy);
    area.proxyOwner = nullptr;
    area.proxy = -1;
}

size_t Physics2D::PairHash::operator()(const std::pair<uint64_t, uint64_t>& pair) const {
    // Multiplying one half first makes the order and the values count; a plain exclusive-or would
    // give 3 for both (1, 2) and (4, 7).
    return std::hash<uint64_t>()(pair.first * 0x9e3779b97f4a7c15ull ^ pair.second);
}

void Physics2D::SeeOverlaps(std::vector<Contact>& began) {
    struct Query {
        Physics2D& physics;
        const b2DynamicTree& tree;
        Collider2D* self;
        std::vector<Contact>& began;
        // Called by the tree for each box that meets the query's. Tree boxes are padded, so the
        // exact shapes are tested as well, and the layers must accept each other in both
        // directions. Returning true keeps the query going.
        bool QueryCallback(int32 proxy) {
            auto* other = static_cast<Collider2D*>(tree.GetUserData(proxy));
            // A pair of two listening areas is taken from the side that became active first.
            if (other == self || &other->object() == &self->object() || !other->TouchesLayer(self->treeLayer) ||
                (other->listens && other->activation < self->activation) || !self->shape.Overlaps(other->shape))
                return true;
            // The smaller activation goes first, whoever asked. With areas 3 and 7 both listening,
            // 7 skips the pair and 3 reports it; if just 7 listens, 7 reports it, still as (3, 7).
            if (self->activation < other->activation) physics.See(*self, *other, began);
            else physics.See(*other, *self, began);
            return true;
        }
    };
    for (Collider2D* area : Collider2D::ActiveAreas()) {
        // Two areas that both do not listen are never paired, so InContact is false for them even
        // when they overlap.
        if (!area->listens) continue;
        for (int layer = 0; layer < Collider2D::layerCount; ++layer) {
            if (!area->TouchesLayer(layer)) continue;
            const b2DynamicTree& tree = trees->Of(area->screenSpace, layer);
            Query query{*this, tree, area, began};
            tree.Query(&query, Box(area->shape.box));
        }
    }
}

void Physics2D::See(Collider2D& a, Collider2D& b, std::vector<Contact>& began) {
    const auto [at, isNew] = contacts.try_emplace({a.activation, b.activation});
    // Stamped for old and new pairs alike; a pair left unstamped would be reported as ended by
    // TakeEnded.
    at->second.seenAt = steps;
    if (!isNew) return;
    // Keeps the objects rather than the areas, so an exit can still be told after an area is gone.
    at->second.contact = {a.activation, b.activation, &a.object(), &b.object()};
    began.push_back(at->second.contact);
}

void Physics2D::TakeEnded(std::vector<Contact>& ended) {
    std::erase_if(contacts, [&](auto& entry) {
        // Valid after SeeOverlaps has run for this step. A stale stamp covers every way a contact
        // can end: moving apart, a layer change or an area no longer active.
        if (entry.second.seenAt == steps) return false;
        ended.push_back(std::move(entry.second.contact));
        return true;
    });
}

void Physics2D::Tell(SceneObject* self, SceneObject* other, bool enter) {
    // Either object may have been destroyed since the contact was recorded, even by a handler
    // earlier in the same step.
    if (!self || !other) return;
    for (const auto& c : self->Components()) {
        // Checked right before each call, because an earlier handler may have switched the
        // component off.
        if (!c->IsActive() || !c->HasHook(Component::ContactHook)) continue;
        if (enter) Engine::Call(*c, "OnContactEnter", [&] { c->OnContactEnter(*other); });
        else Engine::Call(*c, "OnContactExit", [&] { c->OnContactExit(*other); });
    }
}

void Physics2D::PhysicsStep() {
    // Raised first, so stamps left from the previous step no longer match.
    ++steps;
    // All areas are placed before any query, or some pairs would be tested against last step's
    // positions.
    for (Collider2D* area : Collider2D::ActiveAreas()) Place(*area);
    // Both lists are complete before any handler runs, so what handlers move, hide or destroy does
    // not disturb the search.
    std::vector<Contact> ended, began;
    SeeOverlaps(began);
    TakeEnded(ended);
    // Told in the order the areas became active, so runs repeat exactly.
    std::sort(ended.begin(), ended.end(), Before<Contact, Contact>);
    std::sort(began.begin(), began.end(), Before<Contact, Contact>);
    // Exits come before enters, so an object passing straight from one area to another hears the
    // old one end first.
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
    if (!a.IsActive() || !b.IsActive()) return false;
    // Ordered as See stores the key, so the arguments may come either way round. The answer is
    // that of the last step's search.
    return contacts.contains({std::min(a.activation, b.activation), std::max(a.activation, b.activation)});
}

std::optional<RaycastHit> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::string_view tag) {
    const float length = direction.Length();
    // A zero direction cannot be scaled to length 1.
    if (length <= 0.f) return std::nullopt;
    // With a unit direction, t is a distance in the game's units: direction (3, 4) has length 5
    // and becomes (0.6, 0.8).
    const Vec2 unit = direction * (1.f / length);
    std::optional<RaycastHit> best;
    for (Collider2D* c : Collider2D::ActiveAreas()) {
        // World areas only; an empty tag accepts every object.
        if (c->InScreenSpace() || (!tag.empty() && c->object().tag != tag)) continue;
        const float t = c->RayDistance(origin, unit, distance);
        // A negative distance is a miss. On a tie the area earlier in the active list stays.
        if (t < 0.f || (best && t >= best->distance)) continue;
        best = RaycastHit{c, &c->object(), origin + unit * t, t};
    }
    return best;
}

// Results follow the order of the active list, not depth or distance.
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> found;
    for (Collider2D* c : Collider2D::ActiveAreas())
        if (!c->InScreenSpace() && c->ContainsPoint(point)) found.push_back(c);
    return found;
}
