// RoutineFrames: where the coroutine frames of routines live (see Routine.h).
//
// Effects, tile restores and timers start a routine every time they run, and a frame from
// the heap each time was most of the allocations of a frame of play. Freed frames are kept by
// size class and handed to the next routine of that class, the last kept first. Under
// AddressSanitizer a kept frame is poisoned, so a routine's frame used after it ended is still
// reported.
#include <cstddef>
#include <new>

#include "platform/engine/Routine.h"

#if defined(__SANITIZE_ADDRESS__)
#define TRIO_FRAME_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIO_FRAME_POISON 1
#endif
#endif
#if defined(TRIO_FRAME_POISON)
#include <sanitizer/asan_interface.h>
#define TRIO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TRIO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TRIO_POISON(p, n) ((void)(p), (void)(n))
#define TRIO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::size_t CLASS_BYTES = 64;      // frames are kept in classes 64 bytes apart
constexpr std::size_t CLASS_COUNT = 16;      // up to 1 KiB; larger frames come from the heap
constexpr std::size_t KEPT_PER_CLASS = 256;  // a burst of routines does not stay held

// Plain data in static storage, nothing to run at exit (a static holding a routine may free
// its frame late) and every kept frame reachable from here for the leak checker. Routines
// run on the main thread only.
struct KeptFrames {
    void* frames[CLASS_COUNT][KEPT_PER_CLASS];
    std::size_t counts[CLASS_COUNT];
};
constinit KeptFrames s_kept{};

/// The class of a frame of `size` bytes; CLASS_COUNT or more for frames that are not kept.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / CLASS_BYTES;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= CLASS_COUNT) return ::operator new(size);
    const std::size_t bytes = (c + 1) * CLASS_BYTES;
    if (s_kept.counts[c] > 0) {
        void* frame = s_kept.frames[c][--s_kept.counts[c]];
        TRIO_UNPOISON(frame, bytes);
        return frame;
    }
    return ::operator new(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= CLASS_COUNT || s_kept.counts[c] >= KEPT_PER_CLASS) {
        ::operator delete(frame);
        return;
    }
    TRIO_POISON(frame, (c + 1) * CLASS_BYTES);
    s_kept.frames[c][s_kept.counts[c]++] = frame;
}

std::size_t Routine::KeptFrameCount() {
    std::size_t kept = 0;
    for (std::size_t n : s_kept.counts)
        kept += n;
    return kept;
}
