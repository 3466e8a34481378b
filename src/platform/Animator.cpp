#include "platform/Animator.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Handler.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace {
// Faster than any screen shows; it also keeps one frame's time from stepping through frames without end.
constexpr double maximumFramesPerSecond = 1000.0;
}  // namespace

const AnimationState* AnimatorController::Find(std::string_view state) const {
    auto it = states.find(state);
    return it == states.end() ? nullptr : &it->second;
}

AnimatorController AnimatorController::Parse(std::string_view name, std::string_view json, std::string_view origin) {
    const auto fail = [&](const std::string& what) {
        return std::runtime_error(std::string(origin) + ": " + what);
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw fail(e.what());
    }
    AnimatorController controller;
    controller.name = std::string(name);
    try {
        for (const auto& [stateName, s] : doc.at("states").items()) {
            const auto whole = [&](const nlohmann::json& value, size_t below, const std::string& what) {
                if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<int64_t>() < 0) ||
                    value.get<uint64_t>() >= below)
                    throw fail("state '" + stateName + "': " + what + " " + value.dump() + " is not 0 to " +
                               std::to_string(below - 1));
                return static_cast<int>(value.get<uint64_t>());
            };
            AnimationState state;
            state.name = stateName;
            state.spriteSet = s.at("sprites").get<std::string>();
            for (const auto& frame : s.at("frames")) state.frames.push_back(whole(frame, INT_MAX, "frame"));
            const double fps = s.value("fps", 8.0);
            if (!(fps > 0.0 && fps <= maximumFramesPerSecond))
                throw fail("state '" + stateName + "': fps needs a number above 0, at most " +
                           std::to_string(static_cast<int>(maximumFramesPerSecond)));
            state.framesPerSecond = static_cast<float>(fps);
            state.loop = s.value("loop", true);
            state.next = s.value("next", std::string());
            if (state.frames.empty()) throw fail("state '" + stateName + "' has no frames");
            for (const auto& e : s.value("events", nlohmann::json::array()))
                state.events.push_back({whole(e.at("frame"), state.frames.size(), "the event frame"),
                                        e.at("call").get<std::string>()});
            controller.states.emplace(stateName, std::move(state));
        }
        controller.defaultState = doc.value("start", controller.states.empty() ? std::string()
                                                                                : controller.states.begin()->first);
        for (const auto& t : doc.value("transitions", nlohmann::json::array())) {
            AnimationTransition transition;
            transition.from = t.value("from", std::string());
            transition.to = t.at("to").get<std::string>();
            transition.trigger = t.value("trigger", std::string());
            transition.flag = t.value("flag", std::string());
            transition.flagValue = t.value("is", true);
            controller.transitions.push_back(std::move(transition));
        }
    } catch (const nlohmann::json::exception& e) {
        throw fail(e.what());
    }
    const auto check = [&](const std::string& state, const std::string& where) {
        if (!state.empty() && !controller.Find(state)) throw fail(where + " names no state '" + state + "'");
    };
    check(controller.defaultState, "start");
    for (const auto& [n, s] : controller.states) check(s.next, "state '" + n + "' next");
    for (const auto& t : controller.transitions) {
        check(t.from, "a transition's from");
        check(t.to, "a transition's to");
        if (t.trigger.empty() == t.flag.empty()) throw fail("a transition needs one trigger or one flag");
    }
    // The sets are read now, so a missing set or a frame past its end stops the start, not the first show.
    for (const auto& [n, s] : controller.states) {
        size_t setFrames = 0;
        try {
            setFrames = SpriteSets::Load(s.spriteSet).size();
        } catch (const std::runtime_error& e) {
            throw fail("state '" + n + "': " + e.what());
        }
        for (int frame : s.frames)
            if (static_cast<size_t>(frame) >= setFrames)
                throw fail("state '" + n + "': sprite set '" + s.spriteSet + "' has no frame " + std::to_string(frame));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto file = SpriteSets::folder() / (std::string(name) + ".anim.json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("animation '" + std::string(name) + "' not found: no " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    auto controller = std::make_shared<const AnimatorController>(Parse(name, text.str(), file.string()));
    cache.emplace(std::string(name), controller);
    return controller;
}

void Animator::SetBool(std::string_view flag, bool value) { flags[std::string(flag)] = value; }

bool Animator::GetBool(std::string_view flag) const {
    auto it = flags.find(flag);
    return it != flags.end() && it->second;
}

void Animator::SetTrigger(std::string_view trigger) { triggers.emplace(trigger); }

void Animator::ResetTrigger(std::string_view trigger) {
    if (auto it = triggers.find(trigger); it != triggers.end()) triggers.erase(it);
}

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

void Animator::ApplyTransitions() {
    for (const auto& t : controller->transitions) {
        if (!t.from.empty() && t.from != stateName) continue;
        if (!t.trigger.empty()) {
            auto it = triggers.find(t.trigger);
            if (it == triggers.end()) continue;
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
    while (frameTime >= frameLength && !stateFinished) {
        frameTime -= frameLength;
        if (frameIndex + 1 < static_cast<int>(state->frames.size())) {
            ++frameIndex;
        } else if (state->loop) {
            frameIndex = 0;
        } else if (const AnimationState* next = controller->Find(state->next)) {
            Enter(*next);
            state = next;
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
        if (stateName != shownState || frameIndex != shownFrame) return;
    }
}
