#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

// A part of the engine that takes its turn in the frame loop (input, physics contacts, drawing, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame: read input.
    virtual void BeginFrame() {}
    // After the physics hooks of each physics step: contacts.
    virtual void PhysicsStep() {}
    // After the frame hooks and routines: draw.
    virtual void EndFrame() {}
};

// The active components that have one hook, in creation order. It may change while it is walked: a walk visits
// the components created before it began that are active when their turn comes.
class HookList {
public:
    void Add(Component& component);
    void Remove(Component& component);
    template <class Visit>
    void ForEach(uint64_t createdBefore, Visit visit);

private:
    // A walk under way: the index it visits next and the end of the components created before it began, kept in
    // step as the list changes, so that the walk itself reads only the list.
    struct Walk {
        uint64_t createdBefore;
        size_t next;
        size_t end;
    };

    std::vector<Component*>::iterator Place(const Component& component);

    std::vector<Component*> items;
    std::vector<Walk*> walks;
};

// The engine: one scene and its frame loop. Order in a frame: input, physics steps of 0.02 s of game time
// (hooks, contacts, physics-step waits), frame hooks, routines, drawing, end-of-frame waits, destroys.
class Engine {
public:
    explicit Engine(const Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine.
    static Engine& Get();
    static bool Exists();

    // The root of the scene; objects below it run once the scene has started.
    SceneObject& root() { return *sceneRoot; }
    // The object at a path from the root ("CastleWindow/TavernMenu").
    SceneObject* Find(std::string_view path) const { return sceneRoot->Find(path); }
    SceneObject* FindWithTag(std::string_view tag) const { return sceneRoot->FindWithTag(tag); }

    // The scene is assembled: run every creation hook, then the shown hooks.
    void StartScene();
    bool started() const { return isStarted; }

    // One frame of the loop.
    void Frame();
    // Frames at 60 a second until Quit.
    void Run();
    void Quit() { quitRequested = true; }
    bool quitting() const { return quitRequested; }
    // Tells every active component that the game went to the background (true) or came back.
    void Pause(bool paused);
    // Tells every active component that the game is closing.
    void NotifyQuit();

    void AddSystem(EngineSystem& system) { systems.push_back(&system); }
    void RemoveSystem(EngineSystem& system);

    Routines& routines() { return routineList; }

    // Frame loop time, read through Time.
    struct TimeState {
        double lastClock = 0.0;
        double startClock = 0.0;
        float deltaTime = 0.f;
        float unscaledDeltaTime = 0.f;
        float smoothDeltaTime = 1.f / 60.f;
        double gameTime = 0.0;
        double realTime = 0.0;
        double physicsAccumulator = 0.0;
        int64_t frameCount = 0;
        int64_t physicsSteps = 0;
        float timeScale = 1.f;
        bool inPhysicsStep = false;
    };
    const TimeState& time() const { return timeState; }
    void SetTimeScale(float scale) { timeState.timeScale = scale < 0.f ? 0.f : scale; }

    // Largest game time one frame may cover, so a stall does not run the world far ahead.
    static constexpr float maximumDeltaTime = 1.f / 3.f;
    static constexpr double targetFrameTime = 1.0 / 60.0;

    // Runs a hook, logging an exception instead of letting it cross the frame.
    template <class Body>
    static void Call(Component& component, const char* hook, Body&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            LogHookFailure(component, hook, e.what());
        }
    }

private:
    static void LogHookFailure(Component& component, const char* hook, const char* what);

    friend class SceneObject;
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);
    friend class Routines;

    void Register(Component& component);
    void Unregister(Component& component);
    // Keeps the hook lists in step with a component that became active or stopped being active.
    void ActivityChanged(Component& component);
    void QueueStart(Component& component) { pendingStart.push_back(component.weak_from_this()); }
    void QueueDestroy(std::shared_ptr<SceneObject> object) { pendingObjects.push_back(std::move(object)); }
    void QueueDestroy(std::shared_ptr<Component> component) { pendingComponents.push_back(std::move(component)); }
    void AdvanceTime();
    void RunStarts();
    void RunPhysics();
    template <class Hook>
    void ForEachActive(const char* name, Hook hook);
    void ProcessDestroys();
    // Runs a component's destroy hook, once whatever destroyed it, and takes it out of the frame loop.
    void RunDestroyHook(Component& component);
    // Runs the destroy hooks of an object and of everything below it.
    void RunDestroyHooks(SceneObject& object);
    // Takes destroyed objects out of their parents.
    void Detach(const std::vector<std::shared_ptr<SceneObject>>& objects);

    const Clock& clock;
    std::shared_ptr<SceneObject> sceneRoot;
    std::vector<Component*> registered;  // in creation order; destroyed ones are null until compacted
    uint64_t createdCount = 0;
    HookList frameHooks, physicsStepHooks;
    std::vector<std::weak_ptr<Component>> pendingStart;
    std::vector<std::shared_ptr<SceneObject>> pendingObjects;
    std::vector<std::shared_ptr<Component>> pendingComponents;
    std::vector<EngineSystem*> systems;
    Routines routineList;
    TimeState timeState;
    bool isStarted = false;
    bool quitRequested = false;
    size_t registryGaps = 0;  // destroyed entries of `registered` not compacted yet
};
