/*
 * Drives the main loop of one engine at a time: a frame moves the clock, runs queued starts, fixed
 * physics steps and frame hooks, resumes routines, then carries out the pending destroys.
 * Components stand in a registry in creation order, where a destroyed one leaves a null gap, and
 * the active ones with a frame or physics hook also stand in sorted hook lists. Hooks may create,
 * switch or destroy components while a list is being walked, so the walks correct their positions
 * and objects leave the tree at the end of the frame.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(const Clock& clock) : clock(clock), sceneRoot(SceneObject::Create("")) {
    if (current) throw std::logic_error("only one engine may run at a time");
    current = this;
    sceneRoot->isRoot = true;
    // Both clocks start here, so the first frame's delta runs from construction and not from the
    // clock's own zero.
    timeState.lastClock = timeState.startClock = clock.Now();
}

Engine::~Engine() {
    routineList.StopAll();
    for (auto* c : registered)
        if (c && c->created) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
    // With the registry empty, an Unregister call from here on finds its index out of range and
    // returns. `current` is cleared last, so Get() still works while the tree is torn down.
    registered.clear();
    pendingObjects.clear();
    pendingComponents.clear();
    sceneRoot.reset();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::LogHookFailure(Component& component, const char* hook, const char* what) {
    const std::string where = component.owner ? component.owner->Path() : std::string("?");
    Log(where + ": " + component.TypeName() + "::" + hook + " failed: " + what);
}

void Engine::StartScene() {
    if (isStarted) return;
    isStarted = true;
    sceneRoot->Refresh();
}

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems, &system); }

void Engine::Register(Component& component) {
    // The index lets Unregister reach the slot without a search. The creation number is not
    // reused, which keeps the hook lists sorted and lets a walk tell newer components from older
    // ones.
    component.registryIndex = static_cast<uint32_t>(registered.size());
    component.creationOrder = createdCount++;
    registered.push_back(&component);
}

// Expects `active` to hold its new value already. Add does not look for duplicates, so a second
// call for an already listed component would make its hooks run twice; a second removal is
// harmless.
void Engine::ActivityChanged(Component& component) {
    const auto update = [&](HookList& list, Component::Hooks hook) {
        if (!component.HasHook(hook)) return;
        if (component.active) list.Add(component);
        else list.Remove(component);
    };
    update(frameHooks, Component::FrameHook);
    update(physicsStepHooks, Component::PhysicsStepHook);
    component.ActivityChanged();
}

// Binary search by creation number: gives the component's own place when it is listed, else the
// place where it belongs.
std::vector<Component*>::iterator HookList::Place(const Component& component) {
    return std::lower_bound(items.begin(), items.end(), component.creationOrder,
                            [](const Component* c, uint64_t order) { return c->creationOrder < order; });
}

void HookList::Add(Component& component) {
    const auto at = Place(component);
    const size_t index = static_cast<size_t>(at - items.begin());
    items.insert(at, &component);
    for (Walk* walk : walks) {
        // An insertion before the walk's position shifts the rest: with next at 3 and a component
        // added at 1, next becomes 4, or the one just visited would run again. The end grows only
        // for a component older than the walk; a newer one waits for the next walk.
        if (index < walk->next) ++walk->next;
        if (component.creationOrder < walk->createdBefore) ++walk->end;
    }
}

void HookList::Remove(Component& component) {
    const auto at = Place(component);
    if (at == items.end() || *at != &component) return;
    const size_t index = static_cast<size_t>(at - items.begin());
    items.erase(at);
    for (Walk* walk : walks) {
        // When the component at 2 removes itself in its own hook, next is already 3 and goes back
        // to 2, where its follower now stands; without this the follower would be skipped.
        if (index < walk->next) --walk->next;
        if (index < walk->end) --walk->end;
    }
}

template <class Visit>
void HookList::ForEach(uint64_t createdBefore, Visit visit) {
    // Every component listed now was created before the walk began.
    Walk walk{createdBefore, 0, items.size()};
    walks.push_back(&walk);
    // Takes the walk off the list even when a visit throws, since `walk` is a local that Add and
    // Remove would otherwise still write to. Nested walks end in reverse order, so the last entry
    // is this one.
    struct EndWalk {
        std::vector<Walk*>& walks;
        ~EndWalk() { walks.pop_back(); }
    } endWalk{walks};
    while (walk.next < walk.end) {
        // The components lie apart in memory: ask for one far enough ahead that its hook does not wait for it (a
        // fetch from the shared cache takes about as long as two dozen hooks).
        constexpr size_t ahead = 24;
        if (walk.next + ahead < walk.end) __builtin_prefetch(items[walk.next + ahead]);
        visit(*items[walk.next++]);
    }
}

template <class Hook>
void Engine::ForEachActive(const char* name, Hook hook) {
    // The count is fixed first, so components registered by a hook are not called in this round.
    // Indexes are used because such a registration may move the vector's storage.
    const size_t count = registered.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = registered[i];
        if (c && c->active) Call(*c, name, [&] { hook(*c); });
    }
}

void Engine::Frame() {
    AdvanceTime();
    for (auto* s : systems) s->BeginFrame();
    // Runs before RunStarts, so a start queued by this work still happens in the same frame.
    MainThread::RunQueued();
    RunStarts();
    RunPhysics();
    frameHooks.ForEach(createdCount, [](Component& c) { Call(c, "OnFrame", [&] { c.OnFrame(); }); });
    routineList.ResumeInFrame(timeState.frameCount, timeState.gameTime, timeState.realTime);
    for (auto* s : systems) s->EndFrame();
    routineList.ResumeAtEndOfFrame(timeState.frameCount);
    ProcessDestroys();
}

void Engine::Run() {
    while (!quitRequested) {
        const double begin = clock.Now();
        Frame();
        // A frame that takes 10 ms of a 16 ms target sleeps for 6; one that overran does not
        // sleep, and the lost time is not made up later.
        const double left = targetFrameTime - (clock.Now() - begin);
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

void Engine::AdvanceTime() {
    TimeState& t = timeState;
    const double now = clock.Now();
    // A clock that steps back gives a delta of zero, not a negative one.
    const double realDelta = std::max(0.0, now - t.lastClock);
    t.lastClock = now;
    t.unscaledDeltaTime = static_cast<float>(realDelta);
    // The cap comes after scaling and also bounds how much physics a long stall can add. Game time
    // sums these capped deltas, while real time follows the clock, so the two drift apart after a
    // stall.
    t.deltaTime = std::min(static_cast<float>(realDelta) * t.timeScale, maximumDeltaTime);
    // Moves a fifth of the way to the new delta: from 0.010 with a frame of 0.020 it becomes
    // 0.012.
    t.smoothDeltaTime += (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    t.realTime = now - t.startClock;
    t.gameTime += t.deltaTime;
    t.physicsAccumulator += t.deltaTime;
    ++t.frameCount;
}

void Engine::RunStarts() {
    while (!pendingStart.empty()) {
        // The batch is moved out because OnStart may queue more starts; the outer loop runs those
        // in this frame too. An entry that is inactive now is dropped and needs queuing again to
        // start.
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        for (auto& weak : batch) {
            auto c = weak.lock();
            if (!c || c->started || !c->active) continue;
            c->started = true;
            Call(*c, "OnStart", [&] { c->OnStart(); });
        }
    }
}

void Engine::RunPhysics() {
    constexpr double step = Time::fixedDeltaTime;
    // A small tolerance so that frames of exactly 0.02 s give one step each despite rounding.
    while (timeState.physicsAccumulator >= step - 1e-7) {
        // The remainder carries over: 0.05 s gives two steps of 0.02 and leaves 0.01 for the next
        // frame. The tolerance can leave it slightly below zero, which the next frame's delta
        // makes up.
        timeState.physicsAccumulator -= step;
        timeState.inPhysicsStep = true;
        ++timeState.physicsSteps;
        physicsStepHooks.ForEach(createdCount,
                                 [](Component& c) { Call(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
        for (auto* s : systems) s->PhysicsStep();
        routineList.ResumeAfterPhysicsStep(timeState.physicsSteps);
        timeState.inPhysicsStep = false;
    }
}

// The game may be stopped from the background without another word, so what it saved must be on disk first.
void Engine::Pause(bool paused) {
    ForEachActive("OnPause", [paused](Component& c) { c.OnPause(paused); });
    // Waits after the hooks, so that saves they begin are covered as well; resuming does not wait.
    if (paused && PreferenceStore::HasShared()) PreferenceStore::Shared().WaitForSaves();
}

void Engine::NotifyQuit() {
    ForEachActive("OnQuit", [](Component& c) { c.OnQuit(); });
    if (PreferenceStore::HasShared()) PreferenceStore::Shared().WaitForSaves();
}

void Engine::ProcessDestroys() {
    // OnDestroy may queue further destroys, so this repeats until both lists are empty. Each batch
    // is moved out first, which keeps the loops clear of those additions.
    while (!pendingObjects.empty() || !pendingComponents.empty()) {
        auto components = std::move(pendingComponents);
        pendingComponents.clear();
        for (auto& c : components) {
            RunDestroyHook(*c);
            std::erase(c->owner->components, c);
        }
        auto objects = std::move(pendingObjects);
        pendingObjects.clear();
        for (auto& o : objects) RunDestroyHooks(*o);
        Detach(objects);
    }
    // Shots and texts die every frame: re-indexing the whole registry for each few would cost more than the
    // gaps, which the walks skip; it is compacted once they make up a quarter of it.
    if (registryGaps * 4 <= registered.size()) return;
    // With 100 entries, 25 gaps are left alone and the 26th brings this sweep. The order stays,
    // but the indexes must be rewritten, because Unregister finds components by them.
    std::erase(registered, nullptr);
    for (size_t i = 0; i < registered.size(); ++i) registered[i]->registryIndex = static_cast<uint32_t>(i);
    registryGaps = 0;
}

void Engine::Unregister(Component& component) {
    const size_t i = component.registryIndex;
    // The slot must still hold this very component, so a repeated call changes nothing and a gap
    // is counted once.
    if (!component.created || i >= registered.size() || registered[i] != &component) return;
    registered[i] = nullptr;
    ++registryGaps;
}

void Engine::RunDestroyHook(Component& component) {
    // A component destroyed by itself and again with its object gets OnDestroy once.
    if (component.destroyHookRan) return;
    component.destroyHookRan = true;
    if (component.created) Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    Unregister(component);
}

void Engine::RunDestroyHooks(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree, true, true);
    for (auto* o : subtree) {
        // A hook may add or destroy components of its object, so walk a copy of the list.
        const auto components = o->components;
        for (const auto& c : components) RunDestroyHook(*c);
    }
}

// Shots and texts die by the dozen under one parent: each parent's children are swept once for all of them.
void Engine::Detach(const std::vector<std::shared_ptr<SceneObject>>& objects) {
    std::vector<SceneObject*> leaving, parents;
    for (const auto& o : objects) {
        if (!o->parentObject) continue;
        leaving.push_back(o.get());
        parents.push_back(o->parentObject);
    }
    // Sorted pointers allow a binary search per child and bring equal parents together for unique.
    // The pointers stay valid after the parents drop their children, as `objects` still owns them.
    std::ranges::sort(leaving);
    std::ranges::sort(parents);
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (SceneObject* parent : parents)
        std::erase_if(parent->children, [&](const auto& c) { return std::ranges::binary_search(leaving, c.get()); });
    for (SceneObject* o : leaving) o->parentObject = nullptr;
}
