// Gamepads: game controllers through SDL's game controller layer, turned into the engine's
// input — buttons as keys named "pad " + SDL's button name ("pad a", "pad start",
// "pad dpup"), sticks and triggers as axes ("leftx", "lefty", "rightx", "righty", each -1..1,
// y up) — and the virtual pad the automation driver plays with.
//
// SDL's layer brings its own mapping database and reads SDL_GAMECONTROLLERCONFIG (one mapping
// per line) when it starts, so a pad it does not know can be described there. Pads are polled
// once per frame before anything else: a pad plugged in while the game runs is opened (and
// logged with its name and family) on the next frame, one pulled out is closed and everything
// it held is let go. Several pads count as one: a button is down while any pad holds it, a stick
// reads the pad pushed furthest.
//
// A stick resting near its centre reads zero: inside DEAD_ZONE of its travel it is still, and
// beyond that the rest of the travel is stretched to 0..1 so slow walking stays possible.
// Headless runs (scripts, tests) open only virtual pads, so a real pad on the machine never
// changes a scripted run.
//
// Depends on: SDL2 (game controller, joystick), ui Input, engine hooks and Log.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/ui/Input.h"

namespace Gamepads {

/// Share of a stick's travel that reads as rest.
inline constexpr float DEAD_ZONE = 0.25f;

/// Starts SDL's game controller layer and polls it every frame; `onlyVirtual` for headless.
void Install(bool onlyVirtual);
/// Closes every pad and the layer (the program's end).
void Shutdown();
/// Number of pads open now.
int connectedCount();

/// A stick's raw position (-1..1 per axis, y up) with the dead zone applied.
Vector2 ApplyDeadZone(Vector2 raw);

// The virtual pad (the automation driver's).
/// Plugs in a virtual pad of `family` (Generic, Xbox, PlayStation, Nintendo); false when SDL
/// cannot make one. A second call replaces the first.
bool AttachVirtual(PadFamily family);
/// Pulls the virtual pad out.
void DetachVirtual();
/// Presses or releases a button by SDL's name ("a", "start", "leftshoulder", "dpup").
bool SetVirtualButton(std::string_view button, bool down);
/// Moves a stick ("left" or "right") to (x, y), -1..1, y up.
bool SetVirtualStick(std::string_view stick, Vector2 position);

}  // namespace Gamepads
