// Layout groups: place the children of their object (only active RectTransform children that
// do not ignore layout, in sibling order).
//
// Horizontal and vertical groups lay the children out in a row or column with padding and
// spacing; with childControlWidth/Height they set the children's sizes from their min,
// preferred and flexible sizes, with childForceExpand the children share the space left over.
// The grid places fixed-size cells row by row from the start corner. Children are re-anchored
// to the group's upper-left corner. Groups also offer their own preferred size (children plus
// padding), which a ContentSizeFitter on the same object uses to grow a list's content.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }

    void CalculateLayoutInputHorizontal() override;
    uint64_t layoutSettingsHash() const override;

protected:
    RectTransform& self() const;
    /// The children taking part, as gathered by the last horizontal input pass.
    const std::vector<RectTransform*>& rectChildren() const { return _children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Offset from the group's edge for a block of `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    /// Anchors a child to the top-left and places it `pos` from that edge with `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    std::vector<RectTransform*> _children;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Canvas units between neighbours.
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    uint64_t layoutSettingsHash() const override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// Canvas units.
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    /// Fill rows first (Horizontal) or columns first (Vertical).
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    uint64_t layoutSettingsHash() const override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
};
