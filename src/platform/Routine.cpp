/*
 * Drives coroutines by keeping one RoutineState per started routine, shared by its outermost frame
 * and the nested frames it awaits. Start runs the body to its first wait; each wait then records
 * in the state what it waits for and which frame to continue. The walks of the frame loop test
 * those waits and continue the due ones through Resume, which gets control back at the next wait
 * or at the end. End destroys the frames at once, but the state stays listed until the last walk
 * under way sweeps it.
 */
#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

// A nested routine that ends jumps straight into its caller, within the same Resume. An outermost
// or stopped one returns the no-op handle instead, which hands control back to Resume, and that
// calls End.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation && !promise.state->stopped) return promise.continuation;
    if (!promise.continuation) promise.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log("Routine stopped by an unknown exception");
    }
    // The whole chain shares this state, so an exception in a nested routine also ends the callers
    // awaiting it: the final suspend sees `stopped` and does not continue them.
    if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    // With the caller's state, a wait inside the nested routine suspends the whole chain and makes
    // the nested frame its leaf. Returning the handle starts the nested body at once.
    handle.promise().state = awaiting.promise().state;
    handle.promise().continuation = awaiting;
    return handle;
}

RoutineHandle::RoutineHandle(const RoutineHandle& other) {
    // A copy made while copying a template belongs to no running routine.
    if (!CloneContext::active) state = other.state;
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->ended();
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    auto s = awaited.lock();
    return !s || s->ended();
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    Engine::Get().routines().SuspendFor(h, awaited);
}

void Wait::Spec::await_suspend(Routine::Handle h) const { Engine::Get().routines().Suspend(h, kind, amount); }

void Wait::ConditionSpec::await_suspend(Routine::Handle h) const {
    Engine::Get().routines().SuspendUntil(h, condition);
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    if (!routine.handle) return {};
    // The body has not begun at this point, so a refused routine is destroyed without running any
    // of it.
    if (owner.destroyed || !owner.owner || !owner.owner->shownInScene()) {
        Log("A routine was not started: " + (owner.owner ? owner.owner->Path() : std::string("?")) +
            " is hidden or destroyed");
        return {};
    }
    // The state has to be linked to the frame and listed before the first Resume, since the first
    // wait reaches it through the promise.
    auto state = BlockPool::MakeShared<RoutineState>();
    state->leaf = routine.handle;
    routine.handle.promise().state = state.get();
    state->root = std::move(routine);
    running.push_back(state);
    if (!owner.routines) owner.routines = std::make_unique<std::vector<std::weak_ptr<RoutineState>>>();
    std::erase_if(*owner.routines, [](const auto& w) { return w.expired(); });
    owner.routines->push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void Routines::Suspend(Routine::Handle h, WaitKind kind, double amount) {
    RoutineState& state = *h.promise().state;
    const auto& t = Engine::Get().time();
    state.leaf = h;
    SetWait(state, kind);
    // Most waits have no condition: the one a routine waited on before goes only when there is one.
    if (state.condition) state.condition = nullptr;
    switch (kind) {
        case WaitKind::GameSeconds: state.wakeAt = t.gameTime + amount; break;
        case WaitKind::RealSeconds: state.wakeAt = t.realTime + amount; break;
        default: break;
    }
    // Set at frame 10, a timed wait is eligible from frame 11, even for 0 seconds. A wait for the
    // end of the frame can still end in frame 10, unless that phase is already under way.
    switch (kind) {
        case WaitKind::PhysicsStep: state.eligible = t.physicsSteps + 1; break;
        case WaitKind::EndOfFrame: state.eligible = inEndOfFrame ? t.frameCount + 1 : t.frameCount; break;
        case WaitKind::Routine: state.eligible = t.frameCount; break;
        default: state.eligible = t.frameCount + 1; break;
    }
}

void Routines::SuspendUntil(Routine::Handle h, const std::function<bool()>& condition) {
    // Suspend clears the old condition, so the new one is stored after it.
    Suspend(h, WaitKind::Condition);
    h.promise().state->condition = condition;
}

void Routines::SuspendFor(Routine::Handle h, std::weak_ptr<RoutineState> awaited) {
    Suspend(h, WaitKind::Routine);
    if (const auto target = awaited.lock()) target->hasWaiter = true;
    h.promise().state->awaited = std::move(awaited);
}

void Routines::SetWait(RoutineState& state, WaitKind kind) {
    if (state.wait != WaitKind::None) --waiting[static_cast<size_t>(state.wait)];
    if (kind != WaitKind::None) ++waiting[static_cast<size_t>(kind)];
    state.wait = kind;
}

void Routines::Stop(RoutineState& state) {
    if (state.ended()) return;
    state.stopped = true;
    // A routine that stops itself is still executing, and its frame cannot be destroyed under it.
    // Resume ends it once it suspends.
    if (!state.running) End(state);
}

void Routines::Resume(RoutineState& state) {
    if (state.ended() || state.running) return;
    state.running = true;
    SetWait(state, WaitKind::None);
    state.leaf.resume();
    state.running = false;
    if (state.ended()) End(state);
}

void Routines::End(RoutineState& state) {
    // Waiters of a stopped routine are not woken here; ResumeInFrame finds the routine ended and
    // lets them go on.
    const bool completed = state.finished && !state.stopped;
    state.stopped = state.stopped || !state.finished;
    SetWait(state, WaitKind::None);
    anyEnded = true;
    state.condition = nullptr;
    // Destroying the outermost frame destroys the nested routines it awaits.
    state.root = Routine();
    // Only a routine somebody waited for has anyone to wake: most end unwatched, and skip the scan.
    if (!completed || !state.hasWaiter) return;
    // Whoever waits for this routine goes on in the same frame.
    for (size_t i = 0; i < running.size(); ++i) {
        // Holds its own reference, because resuming may start routines and reallocate the list.
        auto other = running[i];
        if (other->wait == WaitKind::Routine && other->awaited.lock().get() == &state) Resume(*other);
    }
}

template <class Due>
void Routines::ResumeDue(Due due) {
    // A condition or a resume may start or end any routine, but the list keeps every state it holds until the
    // last walk sweeps it, so the walk need not hold a reference of its own.
    ++walks;
    struct EndWalk {
        int& walks;
        ~EndWalk() { --walks; }
    } endWalk{walks};
    // Walks by index, since resumed routines may append to the list; those added are reached in
    // this same walk, and `eligible` holds them back.
    for (size_t i = 0; i < running.size(); ++i) {
        RoutineState& state = *running[i];
        if (state.ended() || state.running || state.wait == WaitKind::None) continue;
        bool ready = false;
        try {
            ready = due(state);
        } catch (const std::exception& e) {
            Log(std::string("Routine stopped: its wait condition threw: ") + e.what());
            Stop(state);
            continue;
        }
        if (ready) Resume(state);
    }
    // This walk still counts itself, so 1 means that no other is under way.
    if (walks > 1 || !anyEnded) return;
    anyEnded = false;
    std::erase_if(running, [](const auto& s) { return s->ended() && !s->running; });
}

void Routines::ResumeAfterPhysicsStep(int64_t step) {
    if (waiting[static_cast<size_t>(WaitKind::PhysicsStep)] == 0) return;
    ResumeDue([step](const RoutineState& s) { return s.wait == WaitKind::PhysicsStep && step >= s.eligible; });
}

void Routines::ResumeInFrame(int64_t frame, double gameTime, double realTime) {
    ResumeDue([=](const RoutineState& s) {
        if (frame < s.eligible) return false;
        switch (s.wait) {
            case WaitKind::GameSeconds: return gameTime >= s.wakeAt;
            case WaitKind::RealSeconds: return realTime >= s.wakeAt;
            case WaitKind::NextFrame: return true;
            case WaitKind::Condition: return s.condition();
            case WaitKind::Routine: {
                auto awaited = s.awaited.lock();
                return !awaited || awaited->ended();
            }
            default: return false;
        }
    });
}

void Routines::ResumeAtEndOfFrame(int64_t frame) {
    if (waiting[static_cast<size_t>(WaitKind::EndOfFrame)] == 0) return;
    // Makes a routine that waits for the end of the frame again, or is started during this walk,
    // wait for the next frame's end.
    inEndOfFrame = true;
    ResumeDue([frame](const RoutineState& s) { return s.wait == WaitKind::EndOfFrame && frame >= s.eligible; });
    inEndOfFrame = false;
}

size_t Routines::RunningCount() const {
    size_t count = 0;
    // Ended routines can still be listed until the next sweep, so the list's size would count too
    // many.
    for (const auto& s : running) count += !s->ended();
    return count;
}

void Routines::StopAll() {
    // The list is emptied first, so that destructors run by destroying the frames cannot change
    // what this loop walks.
    auto all = std::move(running);
    running.clear();
    waiting = {};
    for (auto& s : all) {
        s->stopped = true;
        s->root = Routine();
    }
}
