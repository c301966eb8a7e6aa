// What the automation driver needs of the UI and the world: where an object is on screen,
// what a pointer there would hit and whether the object would take it, whether it is seen, the
// text an object shows, and the raw input queue.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Math.h"

class GameObject;

namespace DriverUi {

enum class PointerPhase { Down, Move, Up };
/// What a pointer put on an object is for: a tap (click handlers) or a press that may be held
/// and dragged (press handlers first, as a joystick takes it).
enum class PointerUse { Tap, Press };

/// The object's centre in screen pixels (origin bottom left), for UI and world objects.
std::optional<Vector2> ScreenCentreOf(const GameObject& object);
/// The topmost element a pointer at the point would hit, or null.
GameObject* TopHitAt(Vector2 screenPoint);
/// Why a pointer put down at the point now would not be taken by the object, or none when it
/// would: the object is inactive, a panel around it is still popping in or out, its control is
/// disabled, or another element takes the pointer there (its own children and the control it
/// belongs to do not count).
/// Without a point (the script aims off the object's centre, at a point of its own choosing)
/// only whether the object is shown and settled counts.
std::optional<std::string> WhyPointerMisses(GameObject& object, std::optional<Vector2> screenPoint,
                                            PointerUse use);
/// Why a player does not see the object now, or none when they do: inactive, without a size,
/// off the screen, or covered at its centre by an element drawn over it (a pointer-taking
/// element that draws nothing, as a touch area, does not cover).
std::optional<std::string> WhyUnseen(const GameObject& object);
/// The text shown by the object's Text or its first Text child.
std::optional<std::string> TextOf(const GameObject& object);
/// Every text shown by the object itself (for tree dumps).
std::optional<std::string> OwnTextOf(const GameObject& object);
/// The anchored position of a UI object, if it is one.
std::optional<Vector2> AnchoredPositionOf(const GameObject& object);
void QueuePointer(int id, PointerPhase phase, Vector2 screenPoint);
void QueueKey(const std::string& name, bool down);

}  // namespace DriverUi
