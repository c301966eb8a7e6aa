// Tweens: the builders of tweens, sequences and delayed calls, and the one tween manager.
//
// Depends on the engine core only (Object, Transform, Engine hooks, Time). Every playable
// advances once per frame in the engine's FramePhase::Tweens, after routines and before
// LateUpdate: scaled ones by Time::deltaTime(), unscaled ones by Time::unscaledDeltaTime().
//
// Timing rule: a tween keeps its creation value until the first Tweens phase after it was
// built; that phase starts it (reads its start value) and advances it by the frame's delta.
// So a one-second tween built in Update (or between frames) ends on the 60th Tweens phase at
// 60 frames per second; one built later in a frame (LateUpdate, a tween callback) first
// moves in the next frame. At completion the value is exactly the end value.
//
// Later modules tween their own properties through To(), e.g. UI:
//   Tweens::To(&rect, [&rect] { return rect.anchoredPosition(); },
//              [&rect](Vector2 v) { rect.SetAnchoredPosition(v); }, Vector2{0, 0}, 0.5f);
// The target (first argument) only decides lifetime: once it is gone the tween dies quietly.
//
// Tests: Install registers Clear() on the engine's shutdown, so each test ends with no tweens.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

class Transform;

/// The value types a tween can drive.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

namespace Tweens {

// ---- Generic tweens ---------------------------------------------------------------------

/// Tweens a value read by `getter` and written by `setter` to `end` in `seconds`; the tween
/// dies with `target` (null: it lives until it ends or is killed).
template <TweenValue T>
Tween& To(Object* target, std::type_identity_t<std::function<T()>> getter,
          std::type_identity_t<std::function<void(T)>> setter, T end, float seconds);
/// The float form of To, for alphas, fill amounts and other single numbers.
Tween& Float(Object* target, std::function<float()> getter, std::function<void(float)> setter,
             float end, float seconds);

// ---- Transform tweens (the transform is the target) ---------------------------------------

/// World position to `end` in `seconds`.
Tween& Move(Transform& transform, Vector3 end, float seconds);
/// Local position to `end` in `seconds`.
Tween& LocalMove(Transform& transform, Vector3 end, float seconds);
/// Local x alone to `x` in `seconds` (y and z keep whatever they are).
Tween& LocalMoveX(Transform& transform, float x, float seconds);
/// Local y alone to `y` in `seconds`.
Tween& LocalMoveY(Transform& transform, float y, float seconds);
/// Local scale to `end` in `seconds`.
Tween& Scale(Transform& transform, Vector3 end, float seconds);
/// Local scale to (s, s, s) in `seconds`.
Tween& Scale(Transform& transform, float uniform, float seconds);
/// Local rotation about z to `degrees` in `seconds` (short way unless SetRotateMode(Full)).
Tween& Rotate(Transform& transform, float degrees, float seconds);

// ---- Sequences and delayed calls ----------------------------------------------------------

/// An empty sequence; with a target it dies with that object.
::Sequence& Sequence(Object* target = nullptr);
/// Calls fn once after `seconds` of game time (real time when unscaled); with an owner the
/// call never happens once the owner is gone. Kill the returned tween to cancel it.
Tween& DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false,
                   Object* owner = nullptr);

// ---- Control -----------------------------------------------------------------------------

/// Kills (without completion) every tween, sequence and delayed call of `target`, and every
/// sequence holding a tween of it. Returns how many were killed.
int KillAll(Object* target);
/// Whether any running tween, sequence or delayed call belongs to `target`.
bool IsTweening(Object* target);
/// Number of tweens, sequences and delayed calls still playing (tweens inside sequences
/// are counted with their sequence).
size_t PlayingCount();

/// Registers the manager in FramePhase::Tweens (builders do it on first use).
void Install();
/// Advances every playable by this frame's clocks (what the Tweens phase runs).
void Update();
/// Drops every playable without completion and unregisters the manager (tests, shutdown).
void Clear();

}  // namespace Tweens
