#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class SceneObject;

// The base of every game component. The engine calls its hooks:
// - OnCreate once, when its object joins the running scene (also when hidden), before any other hook;
// - OnShow / OnHide at once whenever it becomes active or stops being active (enabled, and its object shown);
// - OnStart once before its first frame; OnFrame every frame and OnPhysicsStep every physics step while active;
// - OnContactEnter / OnContactExit when a physics area of its object starts or stops touching another;
// - OnPause, OnQuit and OnDestroy as the names say.
// A component copies with its object (Instantiate): field values are copied as they are, references into the
// copied subtree point at the copies.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void OnCreate() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnContactEnter(SceneObject& /*other*/) {}
    virtual void OnContactExit(SceneObject& /*other*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

    // The object this component belongs to.
    SceneObject& object() const { return *owner; }

    // A disabled component skips its frame and physics hooks while its object stays shown.
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    // Enabled, created, not destroyed, and its object shown in the scene.
    bool IsActive() const { return active; }
    bool IsDestroyed() const;

    // Starts a routine owned by this component; it runs at once up to its first wait. Nothing starts (and an
    // empty handle comes back) when the object is hidden or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine; harmless on an ended or empty handle.
    void StopRoutine(const RoutineHandle& handle);
    // Stops every routine this component started.
    void StopAllRoutines();

    // The first component of a type on this component's object.
    template <class T>
    T* GetComponent() const;

    // The hooks a component's type overrides: the engine calls OnFrame and OnPhysicsStep, and tells contacts,
    // only where they do something.
    enum Hooks : uint8_t { FrameHook = 1, PhysicsStepHook = 2, ContactHook = 4, AllHooks = 7 };
    bool HasHook(Hooks hook) const { return (hooks & hook) != 0; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class Routines;
    friend class HookList;
    friend SceneObject* Instantiate(const SceneObject&, SceneObject*, std::optional<Vec3>);
    friend void Destroy(Component*);

    // Thousands of components are walked every frame: what each holds is kept small, so that a component and its
    // count fill few cache lines. Its type's name comes from typeid when a message needs it.
    SceneObject* owner = nullptr;
    bool isEnabled = true;
    bool created = false;
    bool started = false;
    bool active = false;
    bool destroyed = false;
    bool destroyHookRan = false;
    uint8_t hooks = AllHooks;
    uint32_t registryIndex = 0;
    std::shared_ptr<Component> (*cloner)(const Component&) = nullptr;
    uint64_t creationOrder = 0;  // when it was created in the scene; hook lists keep this order
    // The routines it started; made by its first, since most components never start one.
    std::unique_ptr<std::vector<std::weak_ptr<RoutineState>>> routines;

    // The demangled name of its type, for messages.
    std::string TypeName() const;

    // Told just after the component became active or stopped being active, before OnShow / after OnHide; for
    // engine systems that keep lists of what is active.
    virtual void ActivityChanged() {}
};

// The hooks a component type overrides. A member that is Component's own do-nothing default is no hook; an override
// this check cannot see (not public) counts as one.
template <class T>
constexpr uint8_t HooksOf() {
    uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>; })
        hooks |= Component::FrameHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>; })
        hooks |= Component::PhysicsStepHook;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnContactEnter), void (Component::*)(SceneObject&)>;
                      requires std::is_same_v<decltype(&T::OnContactExit), void (Component::*)(SceneObject&)>;
                  })
        hooks |= Component::ContactHook;
    return hooks;
}
