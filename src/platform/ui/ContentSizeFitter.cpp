// ContentSizeFitter: sizing a rect to its content (see ContentSizeFitter.h).
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/RectTransform.h"

// Sets the object's own width (axis 0) or height (axis 1), each in its own layout call, to the
// minimum or preferred size LayoutUtility reports; Unconstrained or a transform that is no
// RectTransform changes nothing.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, horizontalFit);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, verticalFit);
}
