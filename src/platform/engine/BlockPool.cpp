// BlockPool: per-thread free lists of small blocks (see BlockPool.h).
#include "platform/engine/BlockPool.h"

#include <array>

// Under AddressSanitizer a spare block is poisoned, so a use after it was given back is
// still caught (until the pool hands the block out again).
#if defined(__SANITIZE_ADDRESS__)
#define TRIO_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIO_POOL_ASAN 1
#endif
#endif
#if defined(TRIO_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace BlockPool {

namespace {

#if defined(TRIO_POOL_ASAN)
void Poison(void* block, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(block, size);
}
void Unpoison(void* block, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(block, size);
}
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

// Small classes are 16 bytes apart up to SMALL_LIMIT, large ones 64 bytes apart up to
// MAX_BLOCK.
constexpr std::size_t SMALL_GRAIN = 16;
constexpr std::size_t SMALL_LIMIT = 256;
constexpr std::size_t LARGE_GRAIN = 64;
constexpr std::size_t SMALL_CLASSES = SMALL_LIMIT / SMALL_GRAIN;
constexpr std::size_t CLASSES = SMALL_CLASSES + (MAX_BLOCK - SMALL_LIMIT) / LARGE_GRAIN;
static_assert((MAX_BLOCK - SMALL_LIMIT) % LARGE_GRAIN == 0);
// A class keeps at most this many spare blocks; beyond it a given block goes back to the heap,
// so a burst (a thousand hit numbers, a hundred routines at once) does not hold its memory for
// the rest of the run.
constexpr std::size_t MAX_SPARE_SMALL = 4096;
constexpr std::size_t MAX_SPARE_LARGE = 256;

/// The class of a request of `size` bytes (at most MAX_BLOCK).
std::size_t ClassOf(std::size_t size) {
    if (size <= SMALL_LIMIT) return size == 0 ? 0 : (size - 1) / SMALL_GRAIN;
    return SMALL_CLASSES + (size - SMALL_LIMIT - 1) / LARGE_GRAIN;
}

/// The bytes of every block of class `cls`.
constexpr std::size_t BytesOf(std::size_t cls) {
    if (cls < SMALL_CLASSES) return (cls + 1) * SMALL_GRAIN;
    return SMALL_LIMIT + (cls - SMALL_CLASSES + 1) * LARGE_GRAIN;
}
static_assert(BytesOf(CLASSES - 1) == MAX_BLOCK);

constexpr std::size_t MaxSpares(std::size_t cls) {
    return cls < SMALL_CLASSES ? MAX_SPARE_SMALL : MAX_SPARE_LARGE;
}

struct FreeBlock {
    FreeBlock* next;
};

// Set once this thread's spares are destroyed: objects freed later in the thread's (or, on
// the main thread, the program's) end go straight back to the heap.
thread_local bool t_sparesGone = false;

/// One thread's spare blocks, freed when the thread ends.
class Spares {
public:
    ~Spares() {
        t_sparesGone = true;
        for (std::size_t cls = 0; cls < CLASSES; ++cls) {
            FreeBlock*& head = _heads[cls];
            const std::size_t size = BytesOf(cls);
            while (head) {
                FreeBlock* block = head;
                Unpoison(block, size);
                head = head->next;
                ::operator delete(block);
            }
        }
    }
    void* Take(std::size_t cls) {
        FreeBlock* block = _heads[cls];
        if (!block) return ::operator new(BytesOf(cls));
        Unpoison(block, BytesOf(cls));
        _heads[cls] = block->next;
        --_counts[cls];
        return block;
    }
    void Give(void* p, std::size_t cls) {
        if (_counts[cls] >= MaxSpares(cls)) {
            ::operator delete(p);
            return;
        }
        auto* block = static_cast<FreeBlock*>(p);
        block->next = _heads[cls];
        _heads[cls] = block;
        ++_counts[cls];
        Poison(block, BytesOf(cls));
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (std::size_t c : _counts)
            n += c;
        return n;
    }

private:
    std::array<FreeBlock*, CLASSES> _heads{};
    std::array<std::size_t, CLASSES> _counts{};
};

Spares& ThreadSpares() {
    thread_local Spares spares;
    return spares;
}

}  // namespace

void* Take(std::size_t size) {
    if (size > MAX_BLOCK || t_sparesGone) return ::operator new(size);
    return ThreadSpares().Take(ClassOf(size));
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > MAX_BLOCK || t_sparesGone) {
        ::operator delete(block);
        return;
    }
    ThreadSpares().Give(block, ClassOf(size));
}

std::size_t SpareCount() {
    return !t_sparesGone ? ThreadSpares().count() : 0;
}

}  // namespace BlockPool
