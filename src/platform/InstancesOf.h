#pragma once
#include <algorithm>
#include <vector>

// The live components of one type, each joined as it is created and gone as it is destroyed, so that what
// needs them all finds them without searching the scene. They come in the order they joined; the type may
// reorder its own list.
template <class T>
class InstancesOf {
public:
    static std::vector<T*>& All() {
        static std::vector<T*> all;
        return all;
    }
    static void Join(T* instance) {
        if (std::find(All().begin(), All().end(), instance) == All().end()) All().push_back(instance);
    }
    static void Leave(T* instance) { std::erase(All(), instance); }
};
