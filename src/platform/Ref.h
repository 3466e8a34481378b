#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class Component;
class SceneObject;

// Thrown when code follows a reference to something that no longer exists; the engine catches it at the
// hook or routine that followed it, logs it, and the frame goes on.
// The owning pointer of an object or component that lives in a scene or template (empty otherwise).
std::shared_ptr<SceneObject> SharedFrom(SceneObject* object);
std::shared_ptr<Component> SharedFrom(Component* component);

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// While a subtree is copied, the references copied with it are collected here and, once every copy exists,
// pointed at the copies of what they referred to inside the subtree (a button of a template that names its own
// child names the copy's child).
class CloneContext {
public:
    static CloneContext* active;

    void Track(void* ref, void (*fix)(void*, const CloneContext&)) { fixups.push_back({ref, fix}); }
    void Forget(void* ref);
    void Map(const SceneObject* from, std::shared_ptr<SceneObject> to) { objects[from] = std::move(to); }
    void Map(const Component* from, std::shared_ptr<Component> to) { components[from] = std::move(to); }
    std::shared_ptr<SceneObject> CopyOf(const SceneObject* original) const;
    std::shared_ptr<Component> CopyOf(const Component* original) const;
    // Points every tracked reference at its copy.
    void FixAll();

private:
    struct Fixup { void* ref; void (*fix)(void*, const CloneContext&); };
    std::vector<Fixup> fixups;
    std::unordered_map<const SceneObject*, std::shared_ptr<SceneObject>> objects;
    std::unordered_map<const Component*, std::shared_ptr<Component>> components;
};

// A non-owning reference to a scene object or component. It reads as empty once its target is destroyed,
// so code asks "does it still exist" instead of holding a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target(target) {}
    // A reference to an object owned by the scene (or by a template).
    Ref(T* raw) {
        if (raw) target = std::static_pointer_cast<T>(SharedFrom(raw));
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target(other.weak()) { TrackIfCloning(); }

    Ref(const Ref& other) : target(other.target) { TrackIfCloning(); }
    Ref& operator=(const Ref& other) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;
    ~Ref() {
        if (CloneContext::active) CloneContext::active->Forget(this);
    }

    // The target, or null when it no longer exists.
    T* get() const { return target.lock().get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* t = get();
        if (!t) throw MissingReferenceError(std::string("missing reference to ") + TypeName());
        return *t;
    }
    // Whether the target still exists.
    explicit operator bool() const { return !target.expired(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    const std::weak_ptr<T>& weak() const { return target; }

private:
    static const char* TypeName() {
        if constexpr (std::is_same_v<T, SceneObject>) return "a scene object";
        else return "a component";
    }
    void TrackIfCloning() {
        if (CloneContext::active && !target.expired()) CloneContext::active->Track(this, &Ref::Fix);
    }
    static void Fix(void* self, const CloneContext& context) {
        auto* ref = static_cast<Ref*>(self);
        auto current = ref->target.lock();
        if (!current) return;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            if (auto copy = context.CopyOf(static_cast<const SceneObject*>(current.get())))
                ref->target = std::static_pointer_cast<T>(copy);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto copy = context.CopyOf(static_cast<const Component*>(current.get())))
                ref->target = std::dynamic_pointer_cast<T>(copy);
        }
    }

    std::weak_ptr<T> target;
};
