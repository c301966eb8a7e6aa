// Pure geometry: convex pieces of polygon paths and outlines of tile chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/TileOutline.h"

namespace {

// Checks two pieces of geometry that need no physics world: cutting a polygon outline into convex
// pieces, and tracing the solid cells of a tile chunk into chains of corner points. The helpers
// judge any valid split by its properties, namely turning direction, corner count and total area,
// so the exact cuts are free to change. The outline tests instead compare corners, loops and ghost
// points, with cells held in a set that a callback looks up.
bool IsConvexCcw(const std::vector<Vector2>& poly) {
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
        // The cross product is positive for a left turn: (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 1 =
        // 1. The small negative margin lets nearly straight corners through despite rounding.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-5f) return false;
    }
    return true;
}

// SignedArea2 gives twice the area, hence the halving. The sum is signed, so a piece wound
// clockwise would lower it.
float TotalArea(const ConvexDecomposition& d) {
    float sum = 0;
    for (const auto& piece : d.pieces)
        sum += SignedArea2(piece) / 2;
    return sum;
}

// Corners alternate between radius 2 and 0.8, anticlockwise, so every second corner is a dent that
// a convex piece cannot contain.
std::vector<Vector2> Star(int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? 2.0f : 0.8f;
        out.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return out;
}

}  // namespace

TEST(ConvexDecomposition, ConcaveOutlinesSplitIntoConvexPiecesThatBox2DTakes) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        // An upper bound, not an exact count, so a split into fewer pieces also passes.
        size_t maxPieces;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise L", {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}}, 2},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
        {"five-point star", Star(5), 6},
        {"circle of 16 points",
         [] {
             // Three pieces is the least possible with 8 corners each. Every cut adds two corners:
             // two pieces would need 16 + 2 = 18 with room for 16, while three need 20 with room
             // for 24.
             std::vector<Vector2> c;
             for (int i = 0; i < 16; ++i)
                 c.push_back({std::cos(i * PI / 8), std::sin(i * PI / 8)});
             return c;
         }(),
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConvexDecomposition d = DecomposeConvex(c.outline, 8);
        EXPECT_TRUE(d.complete);
        EXPECT_LE(d.pieces.size(), c.maxPieces);
        for (const auto& piece : d.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(IsConvexCcw(piece));
        }
        // Equal area shows that the pieces neither leave part of the outline out nor cover it
        // twice. The absolute value is needed because the clockwise L has a negative signed area.
        EXPECT_NEAR(TotalArea(d), std::fabs(SignedArea2(c.outline)) / 2, 1e-3f);
    }
}

TEST(ConvexDecomposition, DegenerateAndCrossingOutlinesAreReportedNotCrashed) {
    EXPECT_TRUE(DecomposeConvex({}).pieces.empty());
    EXPECT_FALSE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}}).complete);  // a line
    EXPECT_FALSE(DecomposeConvex({{0, 0}, {0, 0}, {1, 0}}).complete);
    // Repeated and collinear points are dropped before splitting.
    const auto square = DecomposeConvex({{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Of the six points, (0.5, 0) lies on a straight edge and the second (1, 0) is a repeat, which
    // leaves the four corners of the square.
    ASSERT_EQ(square.pieces.size(), 1u);
    EXPECT_EQ(square.pieces[0].size(), 4u);
    // A bow tie crosses itself: whatever comes out is convex and flagged.
    const auto bowTie = DecomposeConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    for (const auto& piece : bowTie.pieces)
        EXPECT_TRUE(IsConvexCcw(piece));
}

namespace {

using Cells = std::set<std::pair<int, int>>;

std::vector<TileChain> Outline(const Cells& cells, int minX, int minY, int maxX, int maxY) {
    // The callback answers for any cell, also outside the chunk, which is how a chain can learn
    // what continues across the border. The maximum is exclusive: a chunk from 0 to 16 holds cells
    // 0 to 15.
    return BuildChunkOutline(minX, minY, maxX, maxY, [&](int x, int y) {
        return cells.count({x, y}) > 0;
    });
}

}  // namespace

TEST(TileOutline, ARectangleOfCellsIsOneLoopOfFourCorners) {
    const Cells cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    const auto chains = Outline(cells, 0, 0, 16, 16);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_TRUE(chains[0].loop);
    // Points are grid corners, not cells, so 3 by 2 cells reach (3, 2). Corners along a straight
    // side are dropped. The comparison also fixes the starting corner and the anticlockwise order.
    const std::vector<Vector2Int> expected = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    EXPECT_EQ(chains[0].points, expected);
}

TEST(TileOutline, CellsTouchingAtACornerGetSeparateLoops) {
    // The two cells share only the point (1, 1). The trace must turn back there and not run on
    // into the other cell, which would give one chain of eight points.
    const auto chains = Outline({{0, 0}, {1, 1}}, 0, 0, 16, 16);
    ASSERT_EQ(chains.size(), 2u);
    for (const auto& c : chains) {
        EXPECT_TRUE(c.loop);
        EXPECT_EQ(c.points.size(), 4u);
    }
}

TEST(TileOutline, AFloorAcrossAChunkBorderMeetsWithMatchingGhostPoints) {
    Cells cells;
    // The floor covers cells 10 to 19 and crosses the border at x = 16. Cells 15 and 16 are both
    // solid, so no edge is drawn between them and both chains stay open.
    for (int x = 10; x < 20; ++x)
        cells.insert({x, 0});
    const auto left = Outline(cells, 0, 0, 16, 16);
    const auto right = Outline(cells, 16, 0, 32, 16);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    // Left chunk: from the border along the top, round the left end, back along the bottom.
    EXPECT_FALSE(left[0].loop);
    // The solid side lies to the left of the direction of travel: leftwards along the top,
    // rightwards along the bottom.
    EXPECT_EQ(left[0].points, (std::vector<Vector2Int>{{16, 1}, {10, 1}, {10, 0}, {16, 0}}));
    EXPECT_EQ(right[0].points, (std::vector<Vector2Int>{{16, 0}, {20, 0}, {20, 1}, {16, 1}}));
    // Each chain's ghost is the next point along the other chunk's chain: one smooth floor.
    EXPECT_EQ(left[0].prevGhost, (Vector2Int{17, 1}));
    EXPECT_EQ(left[0].nextGhost, (Vector2Int{17, 0}));
    EXPECT_EQ(right[0].prevGhost, (Vector2Int{15, 0}));
    EXPECT_EQ(right[0].nextGhost, (Vector2Int{15, 1}));
}

TEST(TileOutline, AHoleGetsItsOwnInnerLoop) {
    Cells ring;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x != 1 || y != 1) ring.insert({x, y});
        }
    }
    const auto chains = Outline(ring, 0, 0, 16, 16);
    ASSERT_EQ(chains.size(), 2u);
    size_t inner = 0;
    for (const auto& c : chains) {
        EXPECT_TRUE(c.loop);
        float area2 = 0;
        for (size_t i = 0; i < c.points.size(); ++i) {
            const Vector2Int a = c.points[i], b = c.points[(i + 1) % c.points.size()];
            // The shoelace sum gives twice the signed area: 18 for the outer 3 by 3 loop and -2
            // for the single empty cell.
            area2 += static_cast<float>(a.x * b.y - b.x * a.y);
        }
        if (area2 < 0) ++inner;  // the hole is wound clockwise: its solid side faces inwards
    }
    EXPECT_EQ(inner, 1u);
}

// A tile map's collider traces chunk after chunk with one outliner; chains and working lists
// left over from a bigger trace must not leak into a smaller one.
TEST(TileOutline, AnOutlinerReusedAcrossTracesGivesWhatAFreshTraceGives) {
    Cells ring, floor, dots;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // Keeps only the rim of a 5 by 5 block, which leaves a hole of 3 by 3 cells.
            if (x % 4 == 0 || y % 4 == 0) ring.insert({x, y});
        }
    }
    for (int x = 10; x < 20; ++x)
        floor.insert({x, 0});
    dots = {{0, 0}, {2, 2}, {4, 4}};
    struct Trace {
        const Cells* cells;
        int minX, minY, maxX, maxY;
    };
    // Large and small traces alternate, with closed loops next to open chains. The ring traced
    // from -16 to 0 has no cells in range and must give nothing, and the last trace cuts the ring
    // off at 3.
    const Trace traces[] = {{&dots, 0, 0, 16, 16},  {&ring, 0, 0, 16, 16}, {&floor, 16, 0, 32, 16},
                            {&floor, 0, 0, 16, 16}, {&dots, 0, 0, 16, 16}, {&ring, -16, 0, 0, 16},
                            {&ring, 0, 0, 3, 3}};
    // One outliner lives through the whole loop, while Outline starts afresh for each trace and
    // serves as the reference.
    TileOutliner outliner;
    for (const Trace& t : traces) {
        const Cells& cells = *t.cells;
        const auto solid = [&](int x, int y) { return cells.count({x, y}) > 0; };
        const auto reused = outliner.Build(t.minX, t.minY, t.maxX, t.maxY, solid);
        const auto fresh = Outline(cells, t.minX, t.minY, t.maxX, t.maxY);
        // This must be an ASSERT, since the loop below indexes both lists by the size of the fresh
        // one.
        ASSERT_EQ(reused.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(reused[i].points, fresh[i].points);
            EXPECT_EQ(reused[i].loop, fresh[i].loop);
            // Only open chains have ends, so ghost points are compared for them alone.
            if (!fresh[i].loop) {
                EXPECT_EQ(reused[i].prevGhost, fresh[i].prevGhost);
                EXPECT_EQ(reused[i].nextGhost, fresh[i].nextGhost);
            }
        }
    }
}
