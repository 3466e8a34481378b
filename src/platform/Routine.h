#pragma once
#include <array>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/BlockPool.h"

class Component;
struct RoutineState;

namespace detail {
template <class T>
concept CallableWithState = std::is_class_v<T> && !std::is_empty_v<T> && requires { &T::operator(); };
}

// A routine parameter is safe when it is a copy (seen here as a plain lvalue) or the component that owns it.
template <class P>
concept CanOutliveCall = std::is_base_of_v<Component, std::remove_cvref_t<P>> ||
                         (!std::is_const_v<std::remove_reference_t<P>> &&
                          !detail::CallableWithState<std::remove_cvref_t<P>>);

// A timed routine: a coroutine that a component starts with StartRoutine and that waits with `co_await` on the
// waits in `Wait::` below (not `wait`: POSIX owns that name), on another Routine (run nested, the caller goes on when it ends, in the same frame)
// or on a RoutineHandle (resumes when that routine ends).
// Routines take their arguments by value and are never lambdas with captures: their frames outlive the call.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, when nested

        // The compiler hands the routine's parameters to this constructor: refuse the two ways a routine's
        // frame can outlive what it reads.
        promise_type() = default;
        template <class... Params>
        explicit promise_type(Params&&...) {
            static_assert((CanOutliveCall<Params> && ...),
                          "a routine takes its arguments by value (not const&) and is never a lambda with captures");
        }

        // Frames come from the block pool, so that routines started together resume from neighbouring memory.
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { BlockPool::Free(frame, bytes); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class Routines;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// A reference to a started routine; empty once it has ended. Copies made with a template copy are empty.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}
    RoutineHandle(const RoutineHandle& other);
    RoutineHandle& operator=(const RoutineHandle& other) = default;

    // Whether the routine is still running.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    struct Awaiter {
        std::weak_ptr<RoutineState> awaited;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    // Waits until the routine ends.
    Awaiter operator co_await() const { return {state}; }

    const std::weak_ptr<RoutineState>& weak() const { return state; }

private:
    std::weak_ptr<RoutineState> state;
};

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Condition, Routine };

// One running routine, with the nested routines it awaits. What a frame's walk reads comes first, so that
// deciding whether a routine is due reads one cache line.
struct RoutineState {
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool hasWaiter = false;  // another routine has waited for this one: its end must wake it
    int64_t eligible = 0;    // the first frame (or physics step) at which the wait may end
    double wakeAt = 0.0;
    std::coroutine_handle<> leaf;  // the innermost frame, which the next resume continues
    Routine root;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> awaited;

    bool ended() const { return stopped || finished; }
};

// The engine's list of running routines, in the order they were started.
class Routines {
public:
    // Runs a routine up to its first wait and keeps it; empty when the owner cannot run routines.
    RoutineHandle Start(Component& owner, Routine routine);
    // Ends a routine for good; harmless when it has ended.
    void Stop(RoutineState& state);

    // Suspends the routine of `h` on a wait of `amount` seconds, or of none for the kinds without one.
    void Suspend(Routine::Handle h, WaitKind kind, double amount = 0.0);
    // Suspends it until a condition holds.
    void SuspendUntil(Routine::Handle h, const std::function<bool()>& condition);
    // Suspends it until another routine ends.
    void SuspendFor(Routine::Handle h, std::weak_ptr<RoutineState> awaited);

    // Resume points of the frame loop.
    void ResumeAfterPhysicsStep(int64_t step);
    void ResumeInFrame(int64_t frame, double gameTime, double realTime);
    void ResumeAtEndOfFrame(int64_t frame);

    size_t RunningCount() const;
    // Ends every routine without resuming any (the engine is closing).
    void StopAll();
    ~Routines() { StopAll(); }

private:
    void Resume(RoutineState& state);
    void End(RoutineState& state);
    template <class Due>
    void ResumeDue(Due due);

    // Counts a routine's wait in or out of `waiting`.
    void SetWait(RoutineState& state, WaitKind kind);

    std::vector<std::shared_ptr<RoutineState>> running;
    // How many routines wait on each kind of wait: a walk of the list for a kind nobody waits on is skipped.
    std::array<int, static_cast<size_t>(WaitKind::Routine) + 1> waiting{};
    bool anyEnded = false;  // a routine ended since the list was last swept
    int walks = 0;          // walks of the list under way: none may sweep it while another holds its place
    bool inEndOfFrame = false;
};

namespace Wait {

// A wait for time, a frame or a physics step: nothing to build or destroy around each suspend.
struct Spec {
    WaitKind kind;
    double amount = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// A wait until a condition holds.
struct ConditionSpec {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Game seconds (scaled); a wait shorter than a frame ends at the next frame without catching up.
inline Spec Seconds(float seconds) { return {WaitKind::GameSeconds, seconds}; }
// Real seconds, whatever the time scale.
inline Spec RealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds}; }
// The next frame.
inline Spec NextFrame() { return {WaitKind::NextFrame, 0.0}; }
// The end of this frame, after drawing.
inline Spec EndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }
// The next physics step.
inline Spec PhysicsStep() { return {WaitKind::PhysicsStep, 0.0}; }
// GCC 12 destroys a lambda (or aggregate) temporary of a `co_await` expression twice when the routine is
// stopped while it waits there: a condition lambda that owns something (a Ref, a shared_ptr) must be named
// before it is awaited. Owning lambdas passed as temporaries are refused here, so the fault cannot creep back.
template <class F>
concept SafeCondition = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
                        std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;

// Until the condition holds, tested once a frame from the next frame on.
template <class F>
    requires SafeCondition<F>
ConditionSpec Until(F&& condition) {
    return {std::function<bool()>(std::forward<F>(condition))};
}
// While the condition holds, tested once a frame from the next frame on.
template <class F>
    requires SafeCondition<F>
ConditionSpec While(F&& condition) {
    return Until(std::function<bool()>([c = std::function<bool()>(std::forward<F>(condition))] { return !c(); }));
}

}  // namespace Wait
