#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

// A call made when an animation shows one of its frames: a named public handler of a component on the
// animated object ("FireWorks::AnimComplete"; see NamedHandlers).
struct AnimationEvent {
    int frame = 0;  // index into the state's frame list
    std::string handler;
};

// One state of an animator: frames of a sprite set shown at a speed, once or looping.
struct AnimationState {
    std::string name;
    std::string spriteSet;
    std::vector<int> frames;  // indices into the set
    float framesPerSecond = 8.f;
    bool loop = true;
    std::string next;  // the state that follows when a state that does not loop ends ("" = stay on its last frame)
    std::vector<AnimationEvent> events;
};

// A change of state: on a trigger, or while a flag has a value; from one state or from any ("").
struct AnimationTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string flag;
    bool flagValue = true;
};

// The states and transitions of one kind of animated object, authored in JSON beside the sprites
// ("data/sprites/<name>.anim.json"; see data/sprites/README.md).
struct AnimatorController {
    std::string name;
    std::string defaultState;
    std::map<std::string, AnimationState, std::less<>> states;
    std::vector<AnimationTransition> transitions;

    const AnimationState* Find(std::string_view state) const;
    // Reads a controller from JSON text; throws std::runtime_error naming `origin` and the fault.
    static AnimatorController Parse(std::string_view name, std::string_view json, std::string_view origin);
    // The controller of that name from the sprite folder, loaded once; throws naming it when missing.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
};

// Plays an animator controller on its object's sprite renderer or image: flags and triggers pick the state,
// `speed` scales the playback (0 holds the frame), and frames with events call their handlers.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.f;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller(std::move(controller)) {}

    void SetBool(std::string_view flag, bool value);
    bool GetBool(std::string_view flag) const;
    // Sets a trigger: the next transition it starts uses it up.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Jumps to a state at its first frame.
    void Play(std::string_view state);

    const std::string& currentState() const { return stateName; }
    // The position in the current state's frame list.
    int currentFrame() const { return frameIndex; }
    // Whether a state that does not loop has shown its last frame for its full time.
    bool finished() const { return stateFinished; }

    void OnStart() override;
    void OnFrame() override;

private:
    void Enter(const AnimationState& state);
    void ApplyTransitions();
    void ShowFrame();
    const AnimationState* State() const;

    std::string stateName;
    int frameIndex = 0;
    float frameTime = 0.f;
    bool stateFinished = false;
    std::map<std::string, bool, std::less<>> flags;
    std::set<std::string, std::less<>> triggers;
};
