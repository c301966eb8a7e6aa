// HudCovers: keeps the HUD's controls off what the player must see — the exit pads and the
// fighters the player is fighting.
//
// `covers` are the HUD's opaque controls (sticks' rings, the backpack bar, the search button,
// the status blocks, the countdown, the boss bar); only active ones count. Each frame:
// - an exit pad on screen that a control would cover shifts the camera (CameraManager's
//   nudge, eased in and out) up or down until the pad shows clear of it; the shift is worked
//   out from the view without a shift, so it cannot rock between two answers; where the view
//   cannot move that far (a pad at the map's edge, with the view held on the map) the control
//   over it fades to SEE_THROUGH until the pad is clear, so the pad always shows;
// - an enemy chasing or attacking the player whose place on screen a control covers gets a
//   marker at that control's edge, on the side towards the middle of the screen, so a fight
//   under a stick is never hidden.
//
// Depends on: CameraManager, MapManager, Map, ExitPassage, Enemy, PlayerController, ui
// RectTransform and Image.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Image;
class RectTransform;

namespace Brindor {

class HudCovers : public Component {
public:
    static constexpr float CLEARANCE = 12;       // screen pixels between a pad and a control
    static constexpr float EASE_RATE = 6;        // fraction of the way per second the shift eases
    static constexpr float MARKER_SIZE = 36;     // canvas units
    static constexpr float SEE_THROUGH = 0.35f;  // alpha of a control over an exit pad

    std::vector<Ref<RectTransform>> covers;
    Ref<Transform> markerParent;  // where the edge markers stand

    /// The screen rectangle (pixels) of the active control covering `point`, if any.
    std::optional<Rect> CoverAt(Vector2 point) const;
    /// Whether an active control overlaps the screen rectangle.
    bool Covers(const Rect& screenRect) const;
    /// The camera shift (world units) the current frame asks for.
    Vector2 wantedNudge() const { return _wanted; }
    /// Whether the control is faded over an exit pad now.
    bool faded(const RectTransform& cover) const;
    /// Edge markers shown now.
    int markersShown() const { return static_cast<int>(_used); }

    /// Where a marker for a point under `cover` stands: just outside the cover's edge that
    /// faces `middle`, level with the point.
    static Vector2 MarkerSpot(Vector2 point, const Rect& cover, Vector2 middle, float gap);

protected:
    void LateUpdate() override;

private:
    void ShiftForExits();
    void MarkCoveredFighters();
    void Mark(Vector2 point, const Rect& cover);
    /// Fades every control that covers an exit pad as the camera shows it now.
    void FadeOverPads();

    Vector2 _wanted;
    std::vector<Rect> _pads;  // exit pads on screen this frame, kept between frames
    std::vector<Ref<GameObject>> _markers;
    size_t _used = 0;
};

}  // namespace Brindor
