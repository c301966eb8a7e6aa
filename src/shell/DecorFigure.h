// DecorFigure: puts the generated decoration figures (idle, run, attack and jump frames plus
// "Animations.json" in one folder, e.g. "Shell/Deco/Mochi") on an Animator.
//
// States "Idle", "Run" (looping), "Attack", "Jump" (once, then back to Idle); bools "Idle" and
// "Run", triggers "Attack" and "Jump" — what WanderAI and Jumper drive. A missing or broken
// Animations.json is logged and the figure plays with default frame counts; missing frames
// leave the states without pictures (headless tests need no art).
//
// Depends on: engine (Animator, Resources), json, render SpriteRenderer, ui Image.
#pragma once

#include <string>

class Animator;
class GameObject;

namespace DecorFigure {

/// Adds the figure's Animator to `object` from the frames in `folder`.
Animator& AddAnimator(GameObject& object, const std::string& folder);
/// Adds the Animator and a SpriteRenderer that shows its frames (a world figure).
Animator& AddWorldFigure(GameObject& object, const std::string& folder, int sortingOrder = 0);
/// Adds the Animator and shows its frames on the object's Image (an interface figure).
Animator& AddUiFigure(GameObject& object, const std::string& folder);

}  // namespace DecorFigure
