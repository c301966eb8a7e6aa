// Camera: the orthographic view of the world.
//
// orthographicSize is half the visible height in world units; the width follows the
// screen's aspect. Screen points are drawable pixels with the origin at the bottom left.
// Camera::main() is the first enabled camera tagged "MainCamera" (or the first camera).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera : public Component {
public:
    /// Half the visible height, in world units.
    float orthographicSize = 5.0f;
    /// What the renderer clears to before drawing the world.
    Color backgroundColor = Color::Hex(0x1E2140);

    /// The main camera, or null when the scene has none.
    static Camera* main();

    /// Width over height of the screen.
    float aspect() const;
    /// World point to screen pixels (origin bottom left); z is kept.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels to a world point; z is kept.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The visible rectangle in world units.
    Rect WorldBounds() const;
    /// World units per screen pixel.
    float unitsPerPixel() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
