/*
 * Calls stored handlers, either those bound to a component or plain functions, and finds handlers
 * registered by name for an object's components. An exception from one handler is logged and
 * doesn't stop the others.
 */
#include "platform/Handler.h"

#include <map>

#include "platform/Engine.h"
#include "platform/Log.h"

void HandlerList::AddFunction(std::function<void()> function) { functions.push_back(std::move(function)); }

void HandlerList::RemoveAll(const Component* target) {
    std::erase_if(handlers, [target](const Handler& h) { return h.target.get() == target; });
}

void HandlerList::Invoke(const HandlerArg& argument) const {
    // A copy, so handlers may change the list while it is walked. One removed meanwhile is still
    // called this time, unless its target is destroyed.
    const auto snapshot = handlers;
    for (const auto& h : snapshot) {
        Component* target = h.target.get();
        if (!target || target->IsDestroyed()) continue;
        Engine::Call(*target, h.name.empty() ? "handler" : h.name.c_str(),
                     [&] { h.call(*target, h.usesCallArgument ? argument : h.bound); });
    }
    // Copied only now, so a function added by a handler above runs in this same call.
    const auto calls = functions;
    for (const auto& f : calls) {
        try {
            f();
        } catch (const std::exception& e) {
            Log(std::string("handler failed: ") + e.what());
        }
    }
}

namespace {
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, std::vector<std::function<bool(Component&)>>, std::less<>>& Registry() {
    static std::map<std::string, std::vector<std::function<bool(Component&)>>, std::less<>> registry;
    return registry;
}

// The method part of "Type::Method".
std::string_view MethodOf(std::string_view name) {
    // The last "::" counts: "A::B::Go" gives "Go".
    const auto colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}
}  // namespace

void NamedHandlers::Add(std::string name, std::function<bool(Component&)> call) {
    Registry()[std::move(name)].push_back(std::move(call));
}

bool NamedHandlers::IsRegistered(std::string_view name) {
    if (Registry().contains(name)) return true;
    for (const auto& [full, calls] : Registry())
        if (name.find("::") == std::string_view::npos && MethodOf(full) == name) return true;
    return false;
}

bool NamedHandlers::Call(SceneObject& object, std::string_view name) {
    // "Type::Method" names one handler; a bare "Method" matches that method of any registered type.
    const bool bare = name.find("::") == std::string_view::npos;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        for (const auto& [full, calls] : Registry()) {
            if (bare ? MethodOf(full) != name : full != name) continue;
            for (const auto& call : calls) {
                // Stays false if the call throws, so the search then goes on to the next
                // candidate. The first call that returns true ends it, and later components aren't
                // tried.
                bool called = false;
                Engine::Call(*component, full.c_str(), [&] { called = call(*component); });
                if (called) return true;
            }
        }
    }
    return false;
}
