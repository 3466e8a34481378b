/*
 * Plays a controller's states by stepping through their frame lists over time. Each OnFrame first
 * lets one transition change the state, then turns elapsed time into frame steps. Enter and the
 * stepping loop both show a frame through ShowFrame, which sets the sprite and then calls the
 * frame's event handlers. A handler may change the state from inside that call, so code after
 * ShowFrame must check the state again before relying on it.
 */
#include "platform/Animator.h"

#include <stdexcept>

#include "platform/Handler.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

void Animator::SetBool(std::string_view flag, bool value) { flags[std::string(flag)] = value; }

// A flag that was never set reads as false, so a transition waiting for false can start without
// any SetBool.
bool Animator::GetBool(std::string_view flag) const {
    auto it = flags.find(flag);
    return it != flags.end() && it->second;
}

void Animator::SetTrigger(std::string_view trigger) { triggers.emplace(trigger); }

void Animator::ResetTrigger(std::string_view trigger) {
    if (auto it = triggers.find(trigger); it != triggers.end()) triggers.erase(it);
}

// An unknown name leaves the current state running; the current state's own name restarts it.
void Animator::Play(std::string_view state) {
    if (!controller) return;
    if (const AnimationState* s = controller->Find(state)) Enter(*s);
}

const AnimationState* Animator::State() const { return controller ? controller->Find(stateName) : nullptr; }

void Animator::OnStart() {
    if (controller && stateName.empty()) Play(controller->defaultState);
}

void Animator::Enter(const AnimationState& state) {
    stateName = state.name;
    frameIndex = 0;
    frameTime = 0.f;
    stateFinished = false;
    ShowFrame();
}

// The first match in list order wins and ends the pass. Triggers that match nothing stay set for
// later frames.
void Animator::ApplyTransitions() {
    for (const auto& t : controller->transitions) {
        if (!t.from.empty() && t.from != stateName) continue;
        if (!t.trigger.empty()) {
            auto it = triggers.find(t.trigger);
            if (it == triggers.end()) continue;
            // Erased before Enter, so a handler that sets the same trigger again keeps it for the
            // next pass.
            triggers.erase(it);
        } else if (GetBool(t.flag) != t.flagValue || t.to == stateName) {
            continue;
        }
        if (const AnimationState* s = controller->Find(t.to)) Enter(*s);
        return;
    }
}

void Animator::OnFrame() {
    if (!controller) return;
    if (stateName.empty()) Play(controller->defaultState);
    ApplyTransitions();
    const AnimationState* state = State();
    if (!state || state->framesPerSecond <= 0.f || speed <= 0.f || stateFinished) return;
    frameTime += Time::deltaTime() * speed;
    const float frameLength = 1.f / state->framesPerSecond;
    // At 8 frames per second a frame lasts 0.125 s, so 0.3 s takes two steps and carries 0.05 s
    // over.
    while (frameTime >= frameLength && !stateFinished) {
        frameTime -= frameLength;
        if (frameIndex + 1 < static_cast<int>(state->frames.size())) {
            ++frameIndex;
        } else if (state->loop) {
            frameIndex = 0;
        } else if (const AnimationState* next = controller->Find(state->next)) {
            Enter(*next);
            state = next;
            // Enter has already shown the first frame; going on to ShowFrame would fire its events
            // twice.
            continue;
        } else {
            stateFinished = true;
            break;
        }
        ShowFrame();
        if (State() != state) return;  // an event changed the state
    }
}

void Animator::ShowFrame() {
    const AnimationState* state = State();
    if (!state) return;
    const Sprite& sprite = SpriteSets::Load(state->spriteSet)[static_cast<size_t>(state->frames[frameIndex])];
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
    if (auto* image = GetComponent<Image>()) image->sprite = sprite;
    const std::string shownState = stateName;
    const int shownFrame = frameIndex;
    for (const auto& e : state->events) {
        if (e.frame != shownFrame) continue;
        if (!NamedHandlers::Call(object(), e.handler))
            throw std::runtime_error("animation event: no component here has the handler " + e.handler);
        // The remaining events belong to a frame that is no longer shown.
        if (stateName != shownState || frameIndex != shownFrame) return;
    }
}
