#pragma once
#include <cstddef>
#include <memory>
#include <utility>

// The small blocks a scene is made of (objects, components, routine states and frames), carved from large slabs
// with one free list per size, so that what is made one after another lies together in memory and a frame's
// walk over thousands of them stays in the cache. Blocks larger than the pool's largest come from the heap.
namespace BlockPool {
void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;

// For std::allocate_shared and the containers of the standard library.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks have the heap's alignment");
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { Free(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared in the pool: the object and its count in one block.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>(), std::forward<Args>(args)...);
}
}  // namespace BlockPool
