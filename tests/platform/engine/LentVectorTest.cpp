// LentVector: the kept list's room is lent for a scope and comes back; a nested lending while
// it is out grows a list of its own, and the larger room is the one kept.
#include "platform/engine/LentVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LentVector, TheKeptRoomIsLentAndComesBack) {
    std::vector<int> kept;
    kept.reserve(32);
    const int* room = kept.data();
    {
        LentVector<int> lent(kept);
        EXPECT_EQ(lent->data(), room);
        EXPECT_EQ(kept.capacity(), 0u) << "taken, not shared";
        lent->push_back(7);
    }
    EXPECT_EQ(kept.data(), room);
    EXPECT_EQ(kept, std::vector<int>{7}) << "what the caller left in it stays";
}

TEST(LentVector, ANestedLendingGrowsItsOwnAndTheLargerRoomIsKept) {
    std::vector<int> kept;
    kept.reserve(4);
    {
        LentVector<int> outer(kept);
        outer->assign(3, 1);
        {
            LentVector<int> inner(kept);
            EXPECT_TRUE(inner->empty());
            inner->assign(100, 2);
        }
        EXPECT_GE(kept.capacity(), 100u) << "the inner list's room went back";
        EXPECT_EQ(*outer, std::vector<int>(3, 1)) << "the outer list is untouched";
    }
    EXPECT_GE(kept.capacity(), 100u) << "the smaller outer room does not replace it";
}

}  // namespace
