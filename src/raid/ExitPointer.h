// ExitPointer: the way out. While no exit pad is in view, an arrow near the screen's edge
// points from the player towards the nearest exit, with its distance ("出口 23米"), so the way
// out can always be found without the overview.
//
// It lives on the HUD and works in screen pixels (the HUD canvas's world positions are
// screen positions): the arrow stands where the line from the player's place on screen
// towards the exit meets a frame inside the screen's edges — SIDE_SHARE of the screen's
// height in from the sides and END_SHARE from the top and bottom, which keeps it clear of the
// sticks, the backpack bar and the status blocks — and it is drawn above the controls.
//
// Depends on: CameraManager, MapManager, Map, ExitPassage, PlayerController, ui RectTransform
// and Text.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class RectTransform;
class Text;

namespace Brindor {

class ExitPassage;

class ExitPointer : public Component {
public:
    static constexpr float SIDE_SHARE = 0.42f;  // of the screen's height, from the sides
    static constexpr float END_SHARE = 0.25f;   // of the screen's height, from top and bottom

    Ref<GameObject> marker;    // the arrow and its text; shown while no exit is in view
    Ref<RectTransform> arrow;  // turned to point along its local +x
    Ref<Text> distanceText;

    /// The exit the arrow points at now, or null while it is hidden.
    ExitPassage* pointedAt() const { return _target.get(); }
    /// Whole world units to that exit (from the player to its nearest edge).
    int distance() const { return _shownDistance; }

    /// The point where the ray from `from` along `direction` leaves the rectangle `frame`
    /// (from inside it); `from` itself when it lies outside.
    static Vector2 OnFrame(Vector2 from, Vector2 direction, Rect frame);

protected:
    void LateUpdate() override;

private:
    void Hide();

    Ref<ExitPassage> _target;
    int _shownDistance = -1;
};

}  // namespace Brindor
