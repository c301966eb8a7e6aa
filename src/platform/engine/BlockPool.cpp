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

constexpr std::size_t GRAIN = 16;
constexpr std::size_t CLASSES = MAX_BLOCK / GRAIN;
// A class keeps at most this many spare blocks; beyond it a given block goes back to the heap,
// so a burst (a thousand hit numbers at once) does not hold its memory for the rest of the run.
constexpr std::size_t MAX_SPARE_PER_CLASS = 4096;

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
        for (FreeBlock*& head : _heads) {
            const std::size_t size = static_cast<std::size_t>(&head - _heads.data() + 1) * GRAIN;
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
        if (!block) return ::operator new((cls + 1) * GRAIN);
        Unpoison(block, (cls + 1) * GRAIN);
        _heads[cls] = block->next;
        --_counts[cls];
        return block;
    }
    void Give(void* p, std::size_t cls) {
        if (_counts[cls] >= MAX_SPARE_PER_CLASS) {
            ::operator delete(p);
            return;
        }
        auto* block = static_cast<FreeBlock*>(p);
        block->next = _heads[cls];
        _heads[cls] = block;
        ++_counts[cls];
        Poison(block, (cls + 1) * GRAIN);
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

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / GRAIN;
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
