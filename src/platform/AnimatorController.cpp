/*
 * Builds animator controllers from JSON and keeps one shared copy per name. Load reads the file
 * and hands its text to Parse, which collects states and transitions first, then checks the names
 * they refer to, and last compares frame numbers with the sprite sets. Faults in the text leave
 * Parse as a std::runtime_error that starts with the origin. Animator relies on these checks when
 * it indexes frames during play.
 */
#include "platform/Animator.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Sprite.h"

namespace {
// Faster than any screen shows; it also keeps one frame's time from stepping through frames without end.
constexpr double maximumFramesPerSecond = 1000.0;
}  // namespace

// The pointer leads into the map, so it is valid only while the controller lives and keeps that
// state.
const AnimationState* AnimatorController::Find(std::string_view state) const {
    auto it = states.find(state);
    return it == states.end() ? nullptr : &it->second;
}

AnimatorController AnimatorController::Parse(std::string_view name, std::string_view json, std::string_view origin) {
    // Returns the exception instead of throwing it, so each place that fails has a visible throw.
    const auto fail = [&](const std::string& what) {
        return std::runtime_error(std::string(origin) + ": " + what);
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are
        // converted here and again after the fields are read.
        throw fail(e.what());
    }
    AnimatorController controller;
    controller.name = std::string(name);
    try {
        // Fields read with at() are required and throw when absent; those read with value() fall
        // back to a default, but still throw on a wrong type.
        for (const auto& item : doc.at("states").items()) {
            const std::string& stateName = item.key();
            const nlohmann::json& s = item.value();
            // Accepts integers from 0 up to but not including `below`. The sign is tested before
            // the unsigned read, which would turn a negative number into a huge one. With four
            // frames, an event frame of 3 passes and 4 is refused as "not 0 to 3".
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
            const nlohmann::json& frames = s.at("frames");
            if (!frames.is_array()) throw fail("state '" + stateName + "': frames needs a list of frame numbers");
            for (const auto& frame : frames) state.frames.push_back(whole(frame, INT_MAX, "frame"));
            const double fps = s.value("fps", 8.0);
            // At the limit of 1000 a frame lasts 1 ms, so 0.1 s at normal speed makes Animator
            // step at most 100 times.
            if (!(fps > 0.0 && fps <= maximumFramesPerSecond))
                throw fail("state '" + stateName + "': fps needs a number above 0, at most " +
                           std::to_string(static_cast<int>(maximumFramesPerSecond)));
            state.framesPerSecond = static_cast<float>(fps);
            state.loop = s.value("loop", true);
            state.next = s.value("next", std::string());
            // Must come before the events: with no frames, `below - 1` in their error text would
            // wrap around.
            if (state.frames.empty()) throw fail("state '" + stateName + "' has no frames");
            for (const auto& e : s.value("events", nlohmann::json::array()))
                state.events.push_back({whole(e.at("frame"), state.frames.size(), "the event frame"),
                                        e.at("call").get<std::string>()});
            controller.states.emplace(stateName, std::move(state));
        }
        // Without "start" the first state in name order is used, not the first in the file:
        // "attack" comes before "idle".
        controller.defaultState = doc.value("start", controller.states.empty() ? std::string()
                                                                                : controller.states.begin()->first);
        // List order is kept because Animator takes the first transition that matches.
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
    // An empty name passes, since it has a meaning of its own: any state for `from`, staying on
    // the last frame for `next`.
    const auto check = [&](const std::string& state, const std::string& where) {
        if (!state.empty() && !controller.Find(state)) throw fail(where + " names no state '" + state + "'");
    };
    // Names are checked only once all states are stored, so a state may name one that is read
    // after it.
    check(controller.defaultState, "start");
    for (const auto& [n, s] : controller.states) check(s.next, "state '" + n + "' next");
    for (const auto& t : controller.transitions) {
        check(t.from, "a transition's from");
        check(t.to, "a transition's to");
        // Equal emptiness means both are given or neither is; both cases are refused.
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
        // A set of six sprites allows frames 0 to 5. The cast is sound because negative numbers
        // were refused on reading.
        for (int frame : s.frames)
            if (static_cast<size_t>(frame) >= setFrames)
                throw fail("state '" + n + "': sprite set '" + s.spriteSet + "' has no frame " + std::to_string(frame));
    }
    return controller;
}

// The cache holds its controllers until the program ends, and callers share them as const;
// playback position lives in each Animator. A failed load throws before anything is stored, so the
// next call tries the file again.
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
