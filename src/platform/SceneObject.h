#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/BlockPool.h"
#include "platform/Component.h"
#include "platform/Vec.h"

// One object of the scene: a name, a tag, a shown flag, a place in the tree of objects, a position, scale and
// rotation about z, and its components. Child order is meaningful: layouts follow it and code reads "child i".
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    std::string name;
    std::string tag;

    explicit SceneObject(std::string name = {});
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // A new object outside the scene: a template, or one to attach later with SetParent.
    static std::shared_ptr<SceneObject> Create(std::string name);
    // A new child at the end of this object's children.
    SceneObject& CreateChild(std::string name);

    SceneObject* parent() const { return parentObject; }
    size_t childCount() const { return children.size(); }
    // The child at an index; throws std::out_of_range past the end.
    SceneObject& child(size_t index) const;
    // The children in order (a copy: safe to change the tree while walking it).
    std::vector<SceneObject*> Children() const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves the object under another parent (null: out of the scene), keeping its world position by default.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
    bool IsChildOf(const SceneObject& ancestor) const;
    // How many times an object changed place among the others (a new parent, a new sibling index): lists kept
    // in scene order need sorting again only when it moved on. New objects go last and keep it.
    static uint64_t moves() { return moveCount; }

    // The first child with the name.
    SceneObject* FindChild(std::string_view childName) const;
    // The descendant at a path of child names ("TavernMenu/HealButton").
    SceneObject* Find(std::string_view path) const;
    // The first object with the tag in this subtree, self first.
    SceneObject* FindWithTag(std::string_view wanted) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view wanted) const;
    // The path of names from the scene root, for messages.
    std::string Path() const;

    // Its own shown flag, and whether it and every parent are shown in the running scene.
    bool shownSelf() const { return isShown; }
    bool shownInScene() const { return isShownInScene; }
    // Shows or hides the object; the hooks of the components this changes run before the call returns.
    void SetShown(bool shown);
    // Whether Destroy was called on it or a parent.
    bool IsDestroyed() const { return destroyed; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // The first component of a type on this object.
    template <class T>
    T* GetComponent() const;
    // The first component of a type on this object or its descendants, self first; hidden ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    Vec3 localPosition() const { return localPos; }
    void SetLocalPosition(Vec3 position) { localPos = position; }
    Vec3 position() const;
    void SetPosition(Vec3 position);
    Vec3 localScale() const { return scale; }
    void SetLocalScale(Vec3 newScale) { scale = newScale; }
    // The scale in the world: this and every parent's scale multiplied.
    Vec3 lossyScale() const;
    // Rotation about z in degrees, counter-clockwise.
    float localRotation() const { return rotationZ; }
    void SetLocalRotation(float degrees) { rotationZ = degrees; }
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the object by a world-space offset.
    void Translate(Vec3 offset);

private:
    friend class Engine;
    friend class Component;
    friend SceneObject* Instantiate(const SceneObject&, SceneObject*, std::optional<Vec3>);
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);

    void Attach(std::shared_ptr<Component> component);
    // Brings cached scene state and component activity up to date below this object, running the hooks.
    void Refresh();
    void CollectSubtree(std::vector<SceneObject*>& out, bool includeHidden, bool includeDestroyed = false) const;
    void UpdateCachedState();
    std::shared_ptr<SceneObject> CloneTree(CloneContext& context) const;
    Vec3 WorldFromLocal(Vec3 local) const;

    static inline uint64_t moveCount = 0;

    SceneObject* parentObject = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children;
    std::vector<std::shared_ptr<Component>> components;
    bool isShown = true;
    bool isShownInScene = false;
    bool inScene = false;  // attached below the root of a running scene
    bool isRoot = false;
    bool destroyed = false;
    Vec3 localPos{};
    Vec3 scale{1.f, 1.f, 1.f};
    float rotationZ = 0.f;
};

// Copies a template with its components as they are now under a parent (the scene root when null), at a world
// position when given. The copy's creation hooks run inside the call; the template is not changed.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                         std::optional<Vec3> position = std::nullopt);
// Destroys an object at the end of the frame; from this call on it runs nothing and starts no routine.
// Calling it twice is harmless.
void Destroy(SceneObject* object);
void Destroy(Component* component);

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = BlockPool::MakeShared<T>(std::forward<Args>(args)...);
    T& result = *component;
    if constexpr (std::is_copy_constructible_v<T>)
        component->cloner = [](const Component& c) -> std::shared_ptr<Component> {
            return BlockPool::MakeShared<T>(static_cast<const T&>(c));
        };
    component->hooks = HooksOf<T>();
    Attach(std::move(component));
    return result;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeHidden) const {
    std::vector<SceneObject*> objects;
    CollectSubtree(objects, includeHidden);
    for (auto* o : objects)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeHidden) const {
    std::vector<SceneObject*> objects;
    CollectSubtree(objects, includeHidden);
    std::vector<T*> found;
    for (auto* o : objects)
        for (const auto& c : o->components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) found.push_back(t);
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
