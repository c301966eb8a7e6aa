// ScrollIndicator: a thin bar beside a vertical scroll view that shows there is more.
//
// Lists cut off at their viewport give no other cue that they scroll. The indicator sits on
// its own track object (beside or over the view's edge); its handle, a child stretched
// across the track's width, spans the share of the content the viewport shows and sits
// where the viewport is: at the top when the list is at its top. When all the content fits,
// the handle hides. It only shows; taps pass through it to what lies below.
//
// Depends on: ScrollRect, RectTransform, engine Component.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class RectTransform;
class ScrollRect;

class ScrollIndicator : public Component {
public:
    /// The scroll view it follows.
    Ref<ScrollRect> scroll;
    /// The moving part, a child of the indicator's object.
    Ref<RectTransform> handle;

    /// Places and shows or hides the handle for the view's present position.
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }
};
