// What the automation driver needs of the UI and the world: where an object is on screen,
// what a pointer there would hit, the text an object shows, and the raw input queue.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Math.h"

class GameObject;

namespace DriverUi {

enum class PointerPhase { Down, Move, Up };

/// The object's centre in screen pixels (origin bottom left), for UI and world objects.
std::optional<Vector2> ScreenCentreOf(const GameObject& object);
/// The topmost element a pointer at the point would hit, or null.
GameObject* TopHitAt(Vector2 screenPoint);
/// The text shown by the object's Text or its first Text child.
std::optional<std::string> TextOf(const GameObject& object);
/// Every text shown by the object itself (for tree dumps).
std::optional<std::string> OwnTextOf(const GameObject& object);
/// The anchored position of a UI object, if it is one.
std::optional<Vector2> AnchoredPositionOf(const GameObject& object);
void QueuePointer(int id, PointerPhase phase, Vector2 screenPoint);
void QueueKey(const std::string& name, bool down);

}  // namespace DriverUi
