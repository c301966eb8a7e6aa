// SpareNodes: an erased entry's node holds the next new entry, lets go of its value while it
// waits, and no more than the limit wait.
#include "platform/engine/SpareNodes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <unordered_map>

namespace {

// Tests a helper that keeps the nodes of erased map entries and puts later entries into them. The
// map is passed to each Insert and Erase, while the helper holds just the spare nodes.
TEST(SpareNodes, AnErasedEntrysNodeHoldsTheNextNewOne) {
    std::unordered_map<int, int> map;
    SpareNodes<std::unordered_map<int, int>> spares;
    // The value's address identifies its node. After the erase it is merely compared, not read.
    const int* first = &spares.Insert(map, 1, 10)->second;
    spares.Erase(map, map.find(1));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(spares.size(), 1u);
    const auto again = spares.Insert(map, 2, 20);
    EXPECT_EQ(&again->second, first) << "the same node, not a new allocation";
    EXPECT_EQ(again->first, 2);
    EXPECT_EQ(again->second, 20);
    EXPECT_EQ(spares.size(), 0u);
}

TEST(SpareNodes, AKeptNodeLetsGoOfItsValue) {
    std::map<int, std::shared_ptr<int>> map;
    SpareNodes<std::map<int, std::shared_ptr<int>>> spares;
    auto held = std::make_shared<int>(5);
    const std::weak_ptr<int> watch = held;
    // The move leaves the map entry as sole owner, so an expired watch proves that the waiting
    // node released the value.
    spares.Insert(map, 1, std::move(held));
    spares.Erase(map, map.begin());
    EXPECT_TRUE(watch.expired());
}

TEST(SpareNodes, ErasingWhileWalkingAnOrderedMapGoesOnToTheNextAndKeepsOrder) {
    std::map<int, int> map;
    SpareNodes<std::map<int, int>> spares(2);
    for (int k : {5, 1, 4, 2, 3})
        spares.Insert(map, map.lower_bound(k), k, k * 10);
    for (auto it = map.begin(); it != map.end();)
        it = it->first % 2 == 1 ? spares.Erase(map, it) : std::next(it);
    EXPECT_EQ(map, (std::map<int, int>{{2, 20}, {4, 40}}));
    EXPECT_EQ(spares.size(), 2u) << "three erased, two kept: the limit";
    // The reused node held another key before; the new entry must still sort to the front.
    spares.Insert(map, 0, 0);
    EXPECT_EQ(map.begin()->first, 0);
}

}  // namespace
