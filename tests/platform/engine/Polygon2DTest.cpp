// Polygon2D: an outline meets a rectangle when an edge crosses it, a corner pokes into it, the
// rectangle lies inside a concave outline's filled part, or they only touch; not when a
// concave outline's notch holds the rectangle.
#include "platform/engine/Polygon2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const Rect BOX{0, 0, 2, 2};

// A "U": filled arms at x 0..1 and 3..4, joined below y 1; the notch is x 1..3, y 1..4.
const std::vector<Vector2> U_SHAPE{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};

struct OverlapCase {
    std::string what;
    std::vector<Vector2> outline;
    Rect rect;
    bool overlaps;
};

class PolygonRect : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PolygonRect, Overlap) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(PolygonOverlapsRect(c.outline, c.rect), c.overlaps) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonRect,
    ::testing::Values(
        OverlapCase{"a thin blade across the box, no corner inside",
                    {{-1, 0.9f}, {3, 0.9f}, {3, 1.1f}, {-1, 1.1f}},
                    BOX,
                    true},
        OverlapCase{"a corner poking in", {{1.5f, 1.5f}, {3, 1.5f}, {3, 3}}, BOX, true},
        OverlapCase{"the box wholly inside", {{-5, -5}, {5, -5}, {0, 5}}, BOX, true},
        OverlapCase{"wholly inside the box", {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}}, BOX, true},
        OverlapCase{"touching an edge only", {{2, 0}, {3, 0}, {3, 1}}, BOX, true},
        OverlapCase{"beside the box", {{2.1f, 0}, {3, 0}, {3, 1}}, BOX, false},
        OverlapCase{
            "beyond a corner, bounds overlapping", {{1.5f, 3}, {3, 1.5f}, {3, 3}}, BOX, false},
        OverlapCase{"in a concave notch", U_SHAPE, Rect{1.5f, 2, 1, 1}, false},
        OverlapCase{"in a concave arm", U_SHAPE, Rect{0.2f, 2, 0.5f, 0.5f}, true},
        OverlapCase{"two points are no outline", {{0, 0}, {1, 1}}, BOX, false}));

TEST(Segment, TouchesARectangleOnlyAlongItsLength) {
    EXPECT_TRUE(SegmentTouchesRect({-1, 1}, {3, 1}, BOX));         // straight through
    EXPECT_TRUE(SegmentTouchesRect({1, 1}, {1, 1}, BOX));          // a point inside
    EXPECT_FALSE(SegmentTouchesRect({-1, 1}, {-0.5f, 1}, BOX));    // stops short
    EXPECT_FALSE(SegmentTouchesRect({-1, 2.5f}, {2.5f, 4}, BOX));  // passes above
    EXPECT_TRUE(SegmentTouchesRect({2, -1}, {2, 5}, BOX));         // along the right edge
}

}  // namespace
