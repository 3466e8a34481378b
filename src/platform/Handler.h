#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

// The argument a handler is called with: bound when the handler is added (a button's int, bool, string or
// object), or passed when the list is invoked (a toggle's new state, a slider's value, an input field's text).
using HandlerArg = std::variant<std::monostate, int, bool, float, std::string, Ref<SceneObject>, Ref<Component>>;

// One public member function of a component, with its bound argument. It holds the component by reference, so a
// handler copied with its object (Instantiate) calls the copy's component when the target is inside the copy.
struct Handler {
    Ref<Component> target;
    std::function<void(Component&, const HandlerArg&)> call;
    HandlerArg bound;
    bool usesCallArgument = false;  // takes the argument given to Invoke rather than a bound one
    std::string name;               // for messages: "ShopMenu::method"
};

namespace handler_detail {
template <class A>
using Plain = std::remove_cvref_t<A>;

// The stored form of an argument of type A.
template <class A>
HandlerArg Store(A value) {
    using P = Plain<A>;
    if constexpr (std::is_pointer_v<P>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<P>>;
        if constexpr (std::is_same_v<Pointee, SceneObject>) return Ref<SceneObject>(value);
        else return Ref<Component>(static_cast<Component*>(value));
    } else if constexpr (std::is_same_v<P, std::string>) {
        return std::string(value);
    } else {
        return P(value);
    }
}

// Reads the stored form back as A (a missing object reads as null).
template <class A>
decltype(auto) Read(const HandlerArg& arg) {
    using P = Plain<A>;
    if constexpr (std::is_pointer_v<P>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<P>>;
        if constexpr (std::is_same_v<Pointee, SceneObject>) {
            auto* ref = std::get_if<Ref<SceneObject>>(&arg);
            return static_cast<P>(ref ? ref->get() : nullptr);
        } else {
            auto* ref = std::get_if<Ref<Component>>(&arg);
            return static_cast<P>(ref ? dynamic_cast<Pointee*>(ref->get()) : nullptr);
        }
    } else if constexpr (std::is_same_v<P, std::string>) {
        auto* s = std::get_if<std::string>(&arg);
        return s ? *s : std::string();
    } else if constexpr (std::is_arithmetic_v<P>) {
        return std::visit([](const auto& v) -> P {
            using V = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<V>) return static_cast<P>(v);
            else return P{};
        }, arg);
    } else {
        return std::get<P>(arg);
    }
}
}  // namespace handler_detail

// The handlers of a control's event (a button's click, a toggle's change), called in the order added.
class HandlerList {
public:
    // A member function without an argument (of the target's class or a base of it).
    template <class T, class C>
    void Add(T* target, void (C::*method)(), std::string name = {}) {
        static_assert(std::is_base_of_v<C, T>);
        Push(target, [method](Component& c, const HandlerArg&) { (static_cast<C&>(static_cast<T&>(c)).*method)(); },
             {}, false, std::move(name));
    }
    // A member function with a bound argument (int, bool, float, string, scene object or component).
    template <class T, class C, class A, class V>
    void Add(T* target, void (C::*method)(A), V argument, std::string name = {}) {
        static_assert(std::is_base_of_v<C, T>);
        Push(target,
             [method](Component& c, const HandlerArg& a) {
                 (static_cast<C&>(static_cast<T&>(c)).*method)(handler_detail::Read<A>(a));
             },
             handler_detail::Store<A>(static_cast<handler_detail::Plain<A>>(argument)), false, std::move(name));
    }
    // A member function that takes the value the event is invoked with (a toggle's state, a slider's value).
    template <class T, class C, class A>
    void AddDynamic(T* target, void (C::*method)(A), std::string name = {}) {
        static_assert(std::is_base_of_v<C, T>);
        Push(target,
             [method](Component& c, const HandlerArg& a) {
                 (static_cast<C&>(static_cast<T&>(c)).*method)(handler_detail::Read<A>(a));
             },
             {}, true, std::move(name));
    }
    // A function of code (not tied to a component: a copied object keeps calling the same function).
    void AddFunction(std::function<void()> function);

    // Removes every handler of a component.
    void RemoveAll(const Component* target);
    void Clear() { handlers.clear(); }
    size_t size() const { return handlers.size() + functions.size(); }
    const std::vector<Handler>& entries() const { return handlers; }

    // Calls every handler, also those of components on hidden objects (a button may open a hidden menu); one
    // whose component was destroyed is skipped, one that throws is logged.
    void Invoke(const HandlerArg& argument = {}) const;

private:
    template <class T>
    void Push(T* target, std::function<void(Component&, const HandlerArg&)> call, HandlerArg bound,
              bool dynamic, std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        handlers.push_back({Ref<Component>(static_cast<Component*>(target)), std::move(call), std::move(bound),
                            dynamic, std::move(name)});
    }

    std::vector<Handler> handlers;
    std::vector<std::function<void()>> functions;
};

// Handlers by name ("ScreenFader::AnimationComplete"), for animation events authored in data files. A component
// type registers its public handlers once; a call by name goes to the first component on an object that has it.
class NamedHandlers {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::move(name), [method](Component& c) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    static bool IsRegistered(std::string_view name);
    // Calls the named handler on the first component of the object that has it; false when none has.
    static bool Call(SceneObject& object, std::string_view name);

private:
    static void Add(std::string name, std::function<bool(Component&)> call);
};

// Registers a component's public handler by name at start-up: LUMINO_HANDLER(ScreenFader, AnimationComplete)
#define LUMINO_HANDLER(Type, Method)                                                        \
    static const bool lumino_handler_##Type##_##Method = [] {                              \
        NamedHandlers::Register<Type>(#Type "::" #Method, &Type::Method);                   \
        return true;                                                                        \
    }()
