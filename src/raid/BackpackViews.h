// BackpackViews: the layouts of the raid's backpack bar, backpack view and item options,
// and their slot templates.
//
// The bar fills the HUD's "BackpackBar" area: the bag button on the left, then a strip of
// slots that scrolls sideways (the first nine marked with their number keys). The view is a
// panel at the left edge with a five-column scrolling grid of slots and a close button; the
// options panel sits to its right. Sizes are canvas units of the 1920x1080 reference.
//
// Depends on: BackpackUI, BackpackView, BackpackItemOptionUI, BackpackSlotUI, shell ShellUi,
// ui (scroll views, layout groups).
#pragma once

class GameObject;
class Transform;

namespace Brindor {

class BackpackUI;
class BackpackView;

/// Registers the slot templates of the bar and the view.
void RegisterBackpackTemplates();
/// Builds the backpack bar inside `area` (the HUD's "BackpackBar").
BackpackUI& BuildBackpackBar(GameObject& area);
/// Builds the backpack view and its options panel under `canvas`; both start hidden.
BackpackView& BuildBackpackView(Transform& canvas);

}  // namespace Brindor
