// ScrollIndicator: the handle follows the scroll view (see ScrollIndicator.h).
#include "platform/ui/ScrollIndicator.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

void ScrollIndicator::Refresh() {
    if (!scroll || !handle) return;
    const float share = scroll->verticalVisibleShare();
    const bool scrolls = share < 0.999f;
    if (handle->gameObject().activeSelf() != scrolls) handle->gameObject().SetActive(scrolls);
    if (!scrolls) return;
    // Normalized position 1 is the top: the handle's top then meets the track's top.
    const float position = std::clamp(scroll->verticalNormalizedPosition(), 0.0f, 1.0f);
    const float bottom = position * (1 - share);
    handle->SetAnchorMin({0, bottom});
    handle->SetAnchorMax({1, bottom + share});
    handle->SetOffsetMin({0, 0});
    handle->SetOffsetMax({0, 0});
}
