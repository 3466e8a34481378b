/*
 * Keeps the tree of scene objects, their places in the world and the life of their components.
 * Parents own their children through shared pointers, and children point back with plain ones.
 * Changes to parent, shown flag, components or destruction end in Refresh, which first updates the
 * cached scene flags from the top down and then runs the hooks that follow from them. World
 * position, scale and rotation are not cached but worked out through the parents at each call.
 * Copies are built outside the scene and join it only when complete.
 */
#include "platform/SceneObject.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/Engine.h"

namespace {
// Turns counter-clockwise: 90 degrees takes (1, 0) to (0, 1). Zero returns early, so unturned
// objects keep their exact values.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.f) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// A parent scaled to zero on an axis has no inverse there; the local value becomes 0 instead of
// infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.f ? 0.f : a / b; }
}  // namespace

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}
SceneObject::~SceneObject() = default;

std::shared_ptr<SceneObject> SceneObject::Create(std::string name) {
    return BlockPool::MakeShared<SceneObject>(std::move(name));
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    auto created = Create(std::move(childName));
    // The parent must be set before Refresh, which reads the parent's flags to decide whether the
    // child is in the scene.
    created->parentObject = this;
    children.push_back(created);
    created->Refresh();
    return *created;
}

SceneObject& SceneObject::child(size_t index) const {
    if (index >= children.size())
        throw std::out_of_range(Path() + " has no child " + std::to_string(index));
    return *children[index];
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> list;
    list.reserve(children.size());
    for (const auto& c : children) list.push_back(c.get());
    return list;
}

int SceneObject::siblingIndex() const {
    if (!parentObject) return 0;
    const auto& siblings = parentObject->children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts places after the object has been taken out: in A, B, C, moving A to 1 gives B,
// A, C. Out-of-range values go to the nearest end. The parent stays the same, so no Refresh is
// needed.
void SceneObject::SetSiblingIndex(int index) {
    if (!parentObject) return;
    auto& siblings = parentObject->children;
    // Holds the object while it is out of the list, where the last owning pointer may have been.
    auto self = shared_from_this();
    std::erase(siblings, self);
    ++moveCount;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, self);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Null means the scene root. Asking for the current parent returns at once and leaves the sibling
// order alone; any other parent gets the object as its last child.
void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (!newParent) {
        if (!Engine::Exists()) throw std::logic_error("SetParent(null) needs a running engine");
        newParent = &Engine::Get().root();
    }
    if (newParent == parentObject) return;
    // A loop in the tree would make every walk up the parents endless.
    if (newParent == this || newParent->IsChildOf(*this))
        throw std::logic_error("cannot move " + Path() + " below itself");
    // The world place has to be read before the parent changes, since it is derived from the
    // parent.
    const Vec3 world = position();
    const float worldRotation = rotation();
    auto self = shared_from_this();
    if (parentObject) std::erase(parentObject->children, self);
    ++moveCount;
    parentObject = newParent;
    newParent->children.push_back(self);
    // Position and rotation are converted to the new parent, but the local scale stays, so the
    // size in the world may change.
    if (keepWorldPosition) {
        SetPosition(world);
        SetRotation(worldRotation);
    }
    Refresh();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (auto* p = parentObject; p; p = p->parentObject)
        if (p == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& c : children)
        if (c->name == childName && !c->destroyed) return c.get();
    return nullptr;
}

// Takes one name per step and follows the first match without trying a later sibling of the same
// name. An empty path gives the object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindWithTag(std::string_view wanted) const {
    std::vector<SceneObject*> objects;
    // Hidden objects are left out along with everything below them, unlike in FindChild.
    CollectSubtree(objects, false);
    for (auto* o : objects)
        if (o->tag == wanted) return o;
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view wanted) const {
    std::vector<SceneObject*> objects, found;
    CollectSubtree(objects, false);
    for (auto* o : objects)
        if (o->tag == wanted) found.push_back(o);
    return found;
}

std::string SceneObject::Path() const {
    if (!parentObject || parentObject->isRoot) return name;
    return parentObject->Path() + "/" + name;
}

void SceneObject::SetShown(bool shown) {
    if (isShown == shown) return;
    isShown = shown;
    Refresh();
}

// Lists parents before their children, in sibling order. It tests each object's own shown flag, so
// a hidden parent above the starting object does not matter, and it also works on templates
// outside the scene.
void SceneObject::CollectSubtree(std::vector<SceneObject*>& out, bool includeHidden, bool includeDestroyed) const {
    if ((destroyed && !includeDestroyed) || (!includeHidden && !isShown)) return;
    out.push_back(const_cast<SceneObject*>(this));
    for (const auto& c : children) c->CollectSubtree(out, includeHidden, includeDestroyed);
}

// Reads the parent's cached flags, so the parent must be updated first; the order of
// CollectSubtree sees to that.
void SceneObject::UpdateCachedState() {
    if (isRoot) {
        inScene = Engine::Exists() && Engine::Get().started();
        isShownInScene = inScene;
        return;
    }
    // A child made below an object on its way out (by a destroy hook) never joins: it goes with the object.
    inScene = parentObject && parentObject->inScene && !parentObject->destroyed;
    isShownInScene = inScene && isShown && !destroyed && parentObject->isShownInScene;
}

// Creation and show hooks may already have run when this returns, if the object is in the running
// scene.
void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->owner = this;
    components.push_back(std::move(component));
    Refresh();
}

void SceneObject::Refresh() {
    std::vector<SceneObject*> subtree;
    // Destroyed objects still need their components turned off, so walk them too.
    CollectSubtree(subtree, true, true);
    // All flags are settled before the first hook runs, so a hook never sees a half-updated
    // subtree.
    for (auto* o : subtree) o->UpdateCachedState();

    // Hooks may add, remove or free components, so the loops walk a list of weak pointers and skip
    // those that are gone.
    std::vector<std::weak_ptr<Component>> all;
    for (auto* o : subtree)
        for (const auto& c : o->components) all.push_back(c);

    // Every creation hook first, then the shown and hidden hooks.
    for (const auto& weak : all) {
        auto c = weak.lock();
        if (!c || c->created || c->destroyed || !c->owner->inScene || c->owner->destroyed) continue;
        // Set before the hook, because the hook may cause another Refresh, which must not create
        // the component again. Components of hidden objects are created too, as only inScene is
        // tested.
        c->created = true;
        Engine::Get().Register(*c);
        Engine::Call(*c, "OnCreate", [&] { c->OnCreate(); });
    }
    for (const auto& weak : all) {
        auto c = weak.lock();
        if (!c) continue;
        // Worked out afresh for each component, so what earlier hooks changed already counts.
        const bool want = c->created && c->isEnabled && !c->destroyed && c->owner->isShownInScene;
        if (want == c->active) continue;
        c->active = want;
        Engine::Get().ActivityChanged(*c);
        if (want) {
            Engine::Call(*c, "OnShow", [&] { c->OnShow(); });
            // A component that has started is not queued again when it is shown a second time.
            if (!c->started) Engine::Get().QueueStart(*c);
        } else {
            // Switching off just the component leaves its routines running; hiding or destroying
            // stops them.
            if (!c->owner->isShownInScene || c->destroyed) c->StopAllRoutines();
            Engine::Call(*c, "OnHide", [&] { c->OnHide(); });
        }
    }
}

// Scales, then turns, then moves. With a parent at (10, 0), scale 2 and rotation 90, local (3, 0)
// becomes (6, 0), then (0, 6), then (10, 6).
Vec3 SceneObject::WorldFromLocal(Vec3 local) const {
    const Vec3 s = lossyScale();
    const Vec2 turned = Rotate({local.x * s.x, local.y * s.y}, rotation());
    const Vec3 origin = position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * s.z};
}

Vec3 SceneObject::position() const {
    if (!parentObject) return localPos;
    return parentObject->WorldFromLocal(localPos);
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parentObject) {
        localPos = world;
        return;
    }
    // Undoes WorldFromLocal in reverse order: world (10, 6) under that same parent gives (0, 6),
    // then (6, 0), then local (3, 0).
    const Vec3 origin = parentObject->position();
    const Vec3 s = parentObject->lossyScale();
    const Vec2 unturned = Rotate({world.x - origin.x, world.y - origin.y}, -parentObject->rotation());
    localPos = {SafeDivide(unturned.x, s.x), SafeDivide(unturned.y, s.y), SafeDivide(world.z - origin.z, s.z)};
}

// A move in the world is the same move of the local position undone by the parent's scale and turn, wherever
// the parent stands: no need to work out the world position through every parent.
void SceneObject::Translate(Vec3 offset) {
    if (!parentObject) {
        localPos = localPos + offset;
        return;
    }
    const Vec3 s = parentObject->lossyScale();
    const float turn = parentObject->rotation();
    const Vec2 unturned = turn == 0.f ? Vec2{offset.x, offset.y} : Rotate({offset.x, offset.y}, -turn);
    localPos = localPos + Vec3{SafeDivide(unturned.x, s.x), SafeDivide(unturned.y, s.y), SafeDivide(offset.z, s.z)};
}

// Multiplies axis by axis and ignores rotation, so a turned child of an unevenly scaled parent is
// not skewed.
Vec3 SceneObject::lossyScale() const {
    if (!parentObject) return scale;
    const Vec3 p = parentObject->lossyScale();
    return {p.x * scale.x, p.y * scale.y, p.z * scale.z};
}

float SceneObject::rotation() const {
    return parentObject ? parentObject->rotation() + rotationZ : rotationZ;
}

void SceneObject::SetRotation(float degrees) {
    rotationZ = parentObject ? degrees - parentObject->rotation() : degrees;
}

// Scene flags are not copied, and children are linked without Refresh, so no hook runs while the
// copy is built.
std::shared_ptr<SceneObject> SceneObject::CloneTree(CloneContext& context) const {
    auto copy = Create(name);
    copy->tag = tag;
    copy->isShown = isShown;
    copy->localPos = localPos;
    copy->scale = scale;
    copy->rotationZ = rotationZ;
    context.Map(this, copy);
    for (const auto& c : components) {
        if (c->destroyed) continue;
        // AddComponent gives a cloner only to types that can be copy-constructed.
        if (!c->cloner) throw std::logic_error(c->TypeName() + " on " + Path() + " cannot be copied");
        auto componentCopy = c->cloner(*c);
        componentCopy->owner = copy.get();
        context.Map(c.get(), componentCopy);
        copy->components.push_back(std::move(componentCopy));
    }
    for (const auto& c : children) {
        if (c->destroyed) continue;
        auto childCopy = c->CloneTree(context);
        childCopy->parentObject = copy.get();
        copy->children.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, std::optional<Vec3> position) {
    CloneContext context;
    // The former context is put back on both ways out, so copies may nest and a throw leaves no
    // pointer to a dead local.
    CloneContext* outer = CloneContext::active;
    CloneContext::active = &context;
    std::shared_ptr<SceneObject> copy;
    try {
        copy = original.CloneTree(context);
    } catch (...) {
        CloneContext::active = outer;
        throw;
    }
    CloneContext::active = outer;
    // Runs once the whole tree is mapped, and before any hook of the copy.
    context.FixAll();

    SceneObject* at = parent ? parent : &Engine::Get().root();
    copy->parentObject = at;
    at->children.push_back(copy);
    // Needs the parent set above, and comes before Refresh so that the creation hooks see the
    // final position.
    if (position) copy->SetPosition(*position);
    copy->Refresh();
    return copy.get();
}

void Destroy(SceneObject* object) {
    if (!object || object->destroyed) return;
    if (object->isRoot) throw std::logic_error("the scene root cannot be destroyed");
    std::vector<SceneObject*> subtree;
    object->CollectSubtree(subtree, true);
    // The whole subtree is marked before Refresh, so hide hooks already find every object in it
    // destroyed. The engine is handed the object only after those hooks ran.
    for (auto* o : subtree) o->destroyed = true;
    object->Refresh();
    if (Engine::Exists()) Engine::Get().QueueDestroy(object->shared_from_this());
}

void Destroy(Component* component) {
    if (!component || component->destroyed) return;
    component->destroyed = true;
    // A component of an object on its way out goes with the object, which is freed after its hooks ran.
    if (component->owner->destroyed) return;
    // Turns the component off and runs its hide hook before it is queued for removal.
    component->owner->Refresh();
    if (Engine::Exists()) Engine::Get().QueueDestroy(component->shared_from_this());
}
