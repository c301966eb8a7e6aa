// BlockPool: recycled small blocks behind tweens and life tokens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Object.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro of its own; Clang answers through __has_feature,
// asked in a nested #if because a compiler without it could not parse the call.
#define TRIO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIO_TEST_ASAN 1
#endif
#endif

namespace {

// The virtual destructor lets a delete through this base pass the size of the real object to the
// pool.
struct Pooled {
    BLOCK_POOL_ALLOCATED
    virtual ~Pooled() = default;
    char bytes[40] = {};
};
// The extra bytes move the object out of its base's size class, so the two cannot share a block.
struct BiggerPooled : Pooled {
    char more[100] = {};
};

// Lets a test end the object's life before its memory is released.
class Token : public Object {
public:
    void End() { EndLife(); }
};

}  // namespace

TEST(BlockPool, BlocksOfEverySizeAreAlignedWritableAndDistinct) {
    std::vector<std::pair<void*, std::size_t>> taken;
    // The sizes lie on both sides of class edges, such as 16 and 17, 256 and 257, 320 and 321, or
    // 1024 and 1025.
    for (std::size_t size :
         {1u, 15u, 16u, 17u, 48u, 255u, 256u, 257u, 320u, 321u, 1024u, 1025u, 4000u}) {
        for (int i = 0; i < 3; ++i) {
            void* block = BlockPool::Take(size);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, 0xab, size);
            // Blocks are held until the end, since one given back early could rightly be handed
            // out again and spoil the check for distinct addresses.
            taken.emplace_back(block, size);
        }
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t j = i + 1; j < taken.size(); ++j)
            EXPECT_NE(taken[i].first, taken[j].first);
    for (auto [block, size] : taken)
        BlockPool::Give(block, size);
}

TEST(BlockPool, AGivenBlockServesTheNextRequestOfItsSizeClass) {
    // Small classes are 16 bytes apart; the large ones (coroutine frames) 64 bytes apart.
    struct Case {
        std::size_t given, asked;
    };
    // 40 and 33 both round up to 48, 300 and 257 to 320, and 1024 and 961 to 1024.
    for (Case c : {Case{40, 33}, Case{300, 257}, Case{1024, 961}}) {
        SCOPED_TRACE(testing::Message() << c.given << " then " << c.asked << " bytes");
        void* first = BlockPool::Take(c.given);
        BlockPool::Give(first, c.given);
        const std::size_t spare = BlockPool::SpareCount();
        EXPECT_EQ(BlockPool::Take(c.asked), first) << "both sizes share one class";
        EXPECT_EQ(BlockPool::SpareCount(), spare - 1);
        void* other = BlockPool::Take(c.given);
        EXPECT_NE(other, first);
        BlockPool::Give(other, c.given);
        // The block was first taken with c.given bytes; either size will do here because both name
        // the same class.
        BlockPool::Give(first, c.asked);
    }
    void* small = BlockPool::Take(48);
    BlockPool::Give(small, 48);
    void* bigger = BlockPool::Take(49);
    EXPECT_NE(bigger, small) << "49 bytes need the 64-byte class";
    const std::size_t spare = BlockPool::SpareCount();
    BlockPool::Give(bigger, 49);
    void* large = BlockPool::Take(BlockPool::MAX_BLOCK + 1);
    BlockPool::Give(large, BlockPool::MAX_BLOCK + 1);
    // The one extra spare is the 49-byte block, given back after the count was taken.
    EXPECT_EQ(BlockPool::SpareCount(), spare + 1) << "a large block goes back to the heap";
}

TEST(BlockPool, ClassesDeletedThroughTheirBaseGiveBackTheirOwnSize) {
    Pooled* big = new BiggerPooled();
    // The address is kept as a plain value for comparison after the delete.
    void* address = big;
    delete big;  // through the base: the sized delete must say 144 bytes, not 48
    Pooled* small = new Pooled();
    EXPECT_NE(static_cast<void*>(small), address) << "a 48-byte object got the 144-byte block";
    auto* again = new BiggerPooled();
    EXPECT_EQ(static_cast<void*>(again), address);
    delete again;
    delete small;
}

TEST(BlockPool, RefsToADeadObjectStayDeadWhenItsMemoryIsReused) {
    Ref<Token> old;
    {
        auto token = std::make_unique<Token>();
        old = token.get();
        token->End();
    }
    // If the address is the same, comparing pointers alone would bring the old Ref back to life.
    auto fresh = std::make_unique<Token>();  // may live where the old one lived
    EXPECT_FALSE(old);
    Ref<Token> now(fresh.get());
    EXPECT_TRUE(now);
    EXPECT_FALSE(old == now);
}

TEST(BlockPool, BlocksMayBeTakenAndGivenOnAnotherThread) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build has no threads";
#endif
    void* fromMain = BlockPool::Take(64);
    void* fromWorker = nullptr;
    std::thread worker([&] {
        BlockPool::Give(fromMain, 64);  // joins the worker's spares, freed when it ends
        fromWorker = BlockPool::Take(64);
        std::memset(fromWorker, 1, 64);
    });
    // The join comes before fromWorker is read and also ends the worker, so the block given back
    // below has outlived the thread that took it.
    worker.join();
    BlockPool::Give(fromWorker, 64);
}

TEST(BlockPool, ABlockUsedAfterItWasGivenBackIsReported) {
#if defined(TRIO_TEST_ASAN)
    // A spare block (a small one, or a coroutine frame's size) is poisoned while it waits.
    for (std::size_t size : {48u, 600u}) {
        SCOPED_TRACE(size);
        // The write runs in a child process, so its abort does not end the test run. It hits the
        // last byte to show that the poison reaches the block's end, and volatile keeps the
        // compiler from dropping it.
        EXPECT_DEATH(
            {
                auto* block = static_cast<volatile char*>(BlockPool::Take(size));
                BlockPool::Give(const_cast<char*>(block), size);
                block[size - 1] = 1;
            },
            "use-after-poison");
    }
#else
    GTEST_SKIP() << "spare blocks are poisoned only under AddressSanitizer";
#endif
}
