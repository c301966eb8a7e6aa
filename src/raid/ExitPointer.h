// ExitPointer: the way out. While no exit pad is in view, an arrow near the screen's edge
// points from the player towards the nearest exit, with its distance ("出口 23米"), so the way
// out can always be found without the overview.
//
// It lives on the HUD and works in screen pixels (the HUD canvas's world positions are
// screen positions): the arrow stands where the line from the player's place on screen
// towards the exit meets a frame EDGE_SHARE of the screen's height inside its edges.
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
    static constexpr float EDGE_SHARE = 0.16f;  // of the screen's height, from every edge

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
