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
    Id Add(std::function<void(Args...)> handler) { return AddKeyed(std::move(handler), {}); }

    // Adds a member function of an object; removed again by the same object and function. A component target
    // that has been destroyed is skipped.
    template <class T>
    Id Add(T* target, void (T::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Component, T>) {
            Ref<T> ref(target);
            return AddKeyed(
                [ref, method](Args... args) {
                    if (T* t = ref.get()) (t->*method)(args...);
                },
                KeyOf(target, method));
        } else {
            return AddKeyed([target, method](Args... args) { (target->*method)(args...); }, KeyOf(target, method));
        }
    }

    void Remove(Id id) {
        std::erase_if(handlers, [id](const Handler& h) { return h.id == id; });
    }

    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        const Key key = KeyOf(target, method);
        std::erase_if(handlers, [&](const Handler& h) { return h.key == key; });
    }

    // Calls every handler registered now, in the order they were added.
    void operator()(Args... args) const {
        const auto snapshot = handlers;
        for (const auto& h : snapshot) h.fn(args...);
    }

    size_t size() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

private:
    using Key = std::array<unsigned char, 3 * sizeof(void*)>;
    struct Handler {
        Id id;
        Key key;
        std::function<void(Args...)> fn;
    };

    template <class T, class M>
    static Key KeyOf(T* target, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Key key{};
        std::memcpy(key.data(), &target, sizeof(void*));
        std::memcpy(key.data() + sizeof(void*), &method, sizeof(M));
        return key;
    }

    Id AddKeyed(std::function<void(Args...)> fn, Key key) {
        handlers.push_back({++lastId, key, std::move(fn)});
        return lastId;
    }

    std::vector<Handler> handlers;
    Id lastId = 0;
};
