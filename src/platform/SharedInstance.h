#pragma once
#include <stdexcept>
#include <string>

// The one instance of a service in a run (T derives from SharedInstance<T>): its owner makes it at start and
// hands it to SetShared; code reaches it through T::Shared(). Tests set their own the same way (ScopedShared).
template <class T>
class SharedInstance {
public:
    // The instance of this run; using it before it was set up is a set-up fault (std::logic_error).
    static T& Shared() {
        if (!current) throw std::logic_error(std::string(T::sharedName) + " is used before it was set up");
        return static_cast<T&>(*current);
    }
    static bool HasShared() { return current != nullptr; }
    // Makes an instance the run's one (null: none); answers the one it replaces. The caller keeps ownership.
    static T* SetShared(T* instance) {
        T* previous = static_cast<T*>(current);
        current = instance;
        return previous;
    }

    // Sets an instance as the run's one while it lives, then puts the previous one back.
    class ScopedShared {
    public:
        explicit ScopedShared(T& instance) : previous(SetShared(&instance)) {}
        ~ScopedShared() { SetShared(previous); }
        ScopedShared(const ScopedShared&) = delete;
        ScopedShared& operator=(const ScopedShared&) = delete;

    private:
        T* previous;
    };

protected:
    SharedInstance() = default;
    ~SharedInstance() {
        if (current == this) current = nullptr;
    }

private:
    static inline SharedInstance* current = nullptr;
};
