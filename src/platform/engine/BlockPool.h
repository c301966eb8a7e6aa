// BlockPool: recycled small blocks for what the engine makes and drops all the time (tweens,
// their value channels, delayed calls, the life tokens of objects, the coroutine frames of
// routines), so that a game in its steady state asks the heap for nothing.
//
// Blocks are sorted by size into classes: 16 bytes apart up to 256 bytes (tokens, tweens and
// their channels), then 64 bytes apart up to MAX_BLOCK (coroutine frames, step lists), so a
// routine reuses the frame of an ended one a little smaller or larger. A block given back
// waits on its class's list for the next Take of that class, the last given first; a request
// above MAX_BLOCK goes to the heap. Lists are per thread, so blocks may be taken and given on
// any thread. New blocks come from global operator new, so a heap-counting benchmark still
// sees the pool grow. Under AddressSanitizer a spare block is poisoned until it is taken again.
//
// Classes that use it say so with BLOCK_POOL_ALLOCATED (class-level operator new/delete);
// std::allocate_shared takes BlockPool::Allocator.
#pragma once

#include <cstddef>
#include <new>

namespace BlockPool {

inline constexpr std::size_t MAX_BLOCK = 1024;  // bytes; larger requests bypass the pool

/// A block of at least `size` bytes, aligned as global operator new aligns.
void* Take(std::size_t size);
/// Gives back a block from Take(size) (the same size).
void Give(void* block, std::size_t size) noexcept;
/// Blocks waiting for reuse on this thread, over every class.
std::size_t SpareCount();

/// A standard allocator over the pool (for std::allocate_shared and containers).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT: rebinding is implicit by design
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace BlockPool

/// Class-level operator new and delete over the pool; the sized delete hands back the size of
/// the object's own class, also when it is deleted through a base with a virtual destructor.
#define BLOCK_POOL_ALLOCATED                                              \
    static void* operator new(std::size_t size) {                         \
        return BlockPool::Take(size);                                     \
    }                                                                     \
    static void operator delete(void* block, std::size_t size) noexcept { \
        BlockPool::Give(block, size);                                     \
    }
