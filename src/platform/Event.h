#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/Ref.h"

// A multicast event. Handlers may add or remove themselves while it is raised: each raise calls the handlers
// that were registered when it began.
template <class... Args>
class Event {
public:
    using Id = uint64_t;

    // Adds a handler; the id removes it again.
    Id Add(std::function<void(Args...)> handler) { return AddKeyed(std::move(handler), nullptr, {}, {}); }

    // Adds a member function of an object; removed again by the same object and function. A component target
    // that has been destroyed is skipped. In a copied object the handler and its removal follow the copy.
    template <class T>
    Id Add(T* target, void (T::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Component, T>) {
            Ref<T> ref(target);
            return AddKeyed(
                [ref, method](Args... args) {
                    if (T* t = ref.get()) (t->*method)(args...);
                },
                Identity(target), Ref<Component>(target), KeyOf(method));
        } else {
            return AddKeyed([target, method](Args... args) { (target->*method)(args...); }, Identity(target), {},
                            KeyOf(method));
        }
    }

    void Remove(Id id) {
        std::erase_if(handlers, [id](const Handler& h) { return h.id == id; });
    }

    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        const Key key = KeyOf(method);
        std::erase_if(handlers, [&](const Handler& h) { return h.method == key && h.Targets(Identity(target)); });
    }

    // Calls every handler registered now, in the order they were added.
    void operator()(Args... args) const {
        const auto snapshot = handlers;
        for (const auto& h : snapshot) h.fn(args...);
    }

    size_t size() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    // A handler and what removes it: its target and member function. A component target is also held as a
    // reference, which a copied object points at the copy.
    struct Handler {
        Id id;
        const void* target;
        Ref<Component> listener;
        Key method;
        std::function<void(Args...)> fn;

        bool Targets(const void* wanted) const {
            return listener ? static_cast<const void*>(listener.get()) == wanted : target == wanted;
        }
    };

    // The address a target is known by: a component's own, whatever class it is seen through.
    template <class T>
    static const void* Identity(T* target) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<const Component*>(target);
        else return target;
    }

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    Id AddKeyed(std::function<void(Args...)> fn, const void* target, Ref<Component> listener, Key method) {
        handlers.push_back({++lastId, target, std::move(listener), method, std::move(fn)});
        return lastId;
    }

    std::vector<Handler> handlers;
    Id lastId = 0;
};
