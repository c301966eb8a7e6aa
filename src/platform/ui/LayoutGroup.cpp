// Layout groups: horizontal and vertical rows with flexible sizing, and fixed-cell grids.
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/RectTransform.h"

namespace {
// Picks a component by axis (0 is x, otherwise y), so one body of layout code serves widths and
// heights. This overload returns a reference for writing.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// ---------------------------------------------------------------- base

RectTransform& LayoutGroup::self() const {
    // The cast is unchecked: a layout group must sit on an object whose transform is a
    // RectTransform.
    return static_cast<RectTransform&>(transform());
}

// Collects the children this group arranges. It belongs to the first of the four passes, and the
// later ones reuse the list, so a child added or switched off in between is noticed only at the
// next horizontal input pass.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _children.clear();
    for (const auto& child : gameObject().children()) {
        if (!child->activeInHierarchy() || child->isDestroyPending()) continue;
        auto* rt =
            ui_detail::As<RectTransform>(&child->transform(), ui_detail::KIND_RECT_TRANSFORM);
        // Children left out here take no space and are never moved by the group.
        if (!rt || LayoutUtility::IgnoresLayout(*child)) continue;
        _children.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Reads the alignment as a cell of a 3 by 3 table: the remainder is the column, the quotient the
// row, each turned into 0, 0.5 or 1. Value 5 gives column 2 and row 1, so 1 across and 0.5 down.
// Reordering the enum would break this.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge at which content of the given size begins. Width 300, padding
// 10 on both sides and 200 of content leave a surplus of 80; centred, the content starts at 10 +
// 40 = 50. Content that is too large makes the surplus negative, so centred content sticks out on
// both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const float available = At(self().size(), axis);
    const float surplus = available - (requiredSpaceWithoutPadding + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Places one axis and keeps the other as it was. `pos` runs from the left edge, or downwards from
// the top edge, to the child's near edge. Both anchors go to the top left corner, which makes
// sizeDelta the plain size, and since y grows upwards the vertical offset is negated: pos 10, size
// 40 and pivot 0.5 give an anchored y of -10 - 20 = -30.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 position = child.anchoredPosition();
    Vector2 delta = child.sizeDelta();
    At(delta, axis) = size;
    At(position, axis) =
        axis == 0 ? pos + size * child.pivot().x : -pos - size * (1 - child.pivot().y);
    child.Set({0, 1}, {0, 1}, child.pivot(), position, delta);
}

// Moves the child without resizing it, for groups that don't control sizes on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, At(child.sizeDelta(), axis));
}

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // An uncontrolled child offers its present size as both min and preferred, so a tight group
    // can't shrink it.
    if (!controlSize) {
        min = At(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion guarantees at least one share and leaves a larger one alone. It applies to
    // uncontrolled children too: their slot grows while they keep their size.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True when the axis crosses the direction of the row or column: the width of a vertical group
    // or the height of a horizontal one.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the row the largest child decides. Padding goes into each comparison because
            // the totals already start at the padding.
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing after itself, so the last one is taken back. Children of 50 and
    // 30 with spacing 10 and padding 20 give 20 + 60 + 40 - 10 = 110.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Preferred is kept at or above min, which the interpolation in SetChildrenAlongAxis depends
    // on.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

// Hands out the group's actual size along one axis, using the children and totals gathered by the
// input passes, which therefore have to run first.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = At(self().size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - pad;
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // Across the row each child is sized on its own. With size 200, inner 180, min 50 and
            // preferred 80, a rigid child gets 80 and a flexible one 180; a min of 250 wins over
            // both and overflows. The inner max calls keep the upper bound from dropping below
            // min, which std::clamp requires.
            const float required = std::clamp(
                inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned within the slot it would have
                // filled.
                const float offsetInCell = (required - At(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred;
    // Without a surplus the children start at the padding edge, so whatever doesn't fit runs out
    // at the far end, whatever the alignment.
    if (surplus > 0) {
        // With nobody to take the surplus, the whole block is shifted by the alignment; padding is
        // subtracted because GetStartOffset adds it again. Otherwise the surplus is split by
        // shares: 60 left over for shares of 1 and 2 gives 20 and 40.
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - pad);
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    // Between the total min and preferred sizes, every child gets the same share of its range.
    float minMaxLerp = 0;
    // Totals of 100 and 200 in a size of 150 give 0.5, so each child stands halfway between its
    // min and preferred. Below the total min the factor stays 0 and children overflow rather than
    // shrink further. The test avoids dividing by zero; when the totals are equal, so are each
    // child's two sizes.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children stay evenly
        // spread.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call must come first: it refills the child list that CalcAlongAxis measures.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    // Doesn't collect children again; the list from the horizontal pass still stands.
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // For a column the width is the cross direction, so the widest child decides it and the
    // heights add up in the vertical pass.
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---------------------------------------------------------------- grid

namespace {
// Written without a + b - 1, which overflows for the "unlimited" count INT_MAX.
int CeilDiv(int a, int b) {
    // 7 over 3 gives 2 + 1 = 3, and any positive count over INT_MAX gives 1. A divisor of zero or
    // less returns `a` unchanged.
    return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : a;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    // A constraint count below 1 is treated as 1, which also keeps it usable as a divisor.
    const int fixed = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, fixed);
    } else {
        minColumns = 1;
        // Aims for a roughly square grid: 10 children have a root of about 3.16, so 4 columns are
        // preferred.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = padding.horizontal();
    // n cells have n - 1 gaps, hence the spacing taken off at the end: padding 20 and three cells
    // of 100 with spacing 10 need 20 + 330 - 10 = 340. The flexible value of -1 means no opinion.
    SetLayoutInputForAxis(
        pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
        pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        // Relies on the width that the horizontal layout pass has already settled. Width 340,
        // padding 20, cells of 100 and spacing 10 give 330 / 110 = 3 columns, so 10 children need
        // 4 rows. The small 0.001 keeps an exact fit from losing a column to rounding, and the
        // lower bound on the divisor prevents a division by zero.
        const float width = self().size().x;
        const int columns = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           std::max(0.001f, cellSize.x + spacing.x))));
        minRows = CeilDiv(count, columns);
    }
    const float space =
        padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    // Min and preferred are the same, since cells have a fixed height and can't be squeezed.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // The first pass only sizes the cells; the second places them.
        for (RectTransform* child : children) {
            // Both dimensions of the cell are written here, while the position waits until the
            // group's height is known.
            child->Set({0, 1}, {0, 1}, child->pivot(), child->anchoredPosition(), cellSize);
        }
        return;
    }
    // Besides saving work, this protects the clamps below, whose upper bound `count` must not be
    // less than 1.
    if (count == 0) return;
    const Vector2 size = self().size();
    const int fixed = std::max(1, constraintCount);
    // How many cells fit along an axis, at least one. A step of zero or less would never fill the
    // space, so the answer is unlimited; the clamps to the child count below bring it back to a
    // usable number.
    auto fitting = [&](int a) {
        const float step = At(cellSize, a) + At(spacing, a);
        if (step <= 0) return INT_MAX;
        const float pad = a == 0 ? padding.horizontal() : padding.vertical();
        return std::max(
            1, static_cast<int>(std::floor((At(size, a) - pad + At(spacing, a) + 0.001f) / step)));
    };
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        // A second line appears only when the first is full: 7 children in 3 columns make 3 rows.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = fitting(0);
        cellsY = fitting(1);
    }
    // The corner's lowest bit selects the right side and the next one the bottom, so value 3 is
    // bottom right.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    // `perMain` is the number of cells before wrapping; the actual counts cover only occupied
    // columns and rows, so alignment works on the visible block. Three children where five columns
    // fit give an actualX of 3 and an actualY of 1.
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMain));
    }
    const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // Filling rows of 3, child 4 lands in column 1 of row 1; filling columns swaps the two
        // formulas.
        int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors within the occupied cells: of 3 columns, 0 becomes 2. A partly filled last row
        // then hugs the right edge.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

// ---------------------------------------------------------------- settings digests

uint64_t LayoutGroup::layoutSettingsHash() const {
    LayoutHash h;
    h.Mix(padding.left);
    h.Mix(padding.right);
    h.Mix(padding.top);
    h.Mix(padding.bottom);
    h.Mix(static_cast<uint64_t>(childAlignment));
    return h.value;
}

uint64_t HorizontalOrVerticalLayoutGroup::layoutSettingsHash() const {
    LayoutHash h;
    // Folds in the base digest, since this override replaces it and padding or alignment changes
    // would otherwise be lost.
    h.Mix(LayoutGroup::layoutSettingsHash());
    h.Mix(spacing);
    // Each flag gets a bit of its own, so no two combinations look alike: expanding and
    // controlling width gives 1 + 4 = 5.
    h.Mix(static_cast<uint64_t>(childForceExpandWidth) | uint64_t{childForceExpandHeight} << 1 |
          uint64_t{childControlWidth} << 2 | uint64_t{childControlHeight} << 3);
    return h.value;
}

uint64_t GridLayoutGroup::layoutSettingsHash() const {
    LayoutHash h;
    h.Mix(LayoutGroup::layoutSettingsHash());
    h.Mix(cellSize.x);
    h.Mix(cellSize.y);
    h.Mix(spacing.x);
    h.Mix(spacing.y);
    // The shifts keep the three enums apart as long as the first two have values below 16.
    h.Mix(static_cast<uint64_t>(startCorner) | static_cast<uint64_t>(startAxis) << 4 |
          static_cast<uint64_t>(constraint) << 8);
    h.Mix(static_cast<uint64_t>(static_cast<int64_t>(constraintCount)));
    return h.value;
}
