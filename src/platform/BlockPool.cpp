#include "platform/BlockPool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace {
constexpr std::size_t grain = alignof(std::max_align_t), largest = 1024, slabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One size of block: the blocks given back, and the rest of the slab being carved.
struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

struct Pool {
    std::mutex lock;
    std::array<SizeClass, largest / grain> sizes;
    std::vector<void*> slabs;  // kept for the life of the program
};

// Never destroyed, so that blocks freed by other statics at exit still find it.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + grain - 1) / grain - 1; }
}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > largest) return ::operator new(bytes);
    const std::size_t size = (ClassOf(bytes) + 1) * grain;
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    SizeClass& sizeClass = pool.sizes[ClassOf(bytes)];
    if (FreeBlock* block = sizeClass.free) {
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        sizeClass.free = block->next;
        return block;
    }
    if (sizeClass.next == sizeClass.end) {
        auto* slab = static_cast<std::byte*>(::operator new(slabBytes));
        pool.slabs.push_back(slab);
        ASAN_POISON_MEMORY_REGION(slab, slabBytes);
        sizeClass.next = slab;
        sizeClass.end = slab + slabBytes / size * size;
    }
    void* block = sizeClass.next;
    sizeClass.next += size;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

void BlockPool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0 || bytes > largest) return ::operator delete(block);
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    SizeClass& sizeClass = pool.sizes[ClassOf(bytes)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    // A read or write of a freed block is still caught by the address sanitizer until the block is given again.
    ASAN_POISON_MEMORY_REGION(block, (ClassOf(bytes) + 1) * grain);
}
