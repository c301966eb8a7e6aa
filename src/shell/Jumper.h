// Jumper: an interface figure that jumps now and then and slides sideways inside its parent
// panel while it jumps, turning back at the panel's edges.
//
// The jump loop waits minJumpInterval..maxJumpInterval s (game time) and fires the animator's
// "Jump" trigger; the jump animation calls StartJump and StopJump, which pick and end the
// sideways direction.
//
// Depends on: engine (Animator, Random, routines), ui RectTransform.
#pragma once

#include "platform/engine/Component.h"

class Animator;
class RectTransform;

class Jumper : public Component {
public:
    Ref<RectTransform> moveArea;  // the panel to stay inside (the parent, from Start on)
    float moveSpeed = 100;        // canvas units per second, sideways while jumping
    float minJumpInterval = 2;    // seconds
    float maxJumpInterval = 4;    // seconds
    bool isJumping = false;
    float moveDir = 0;  // -1, 0 or 1

    /// Begins the sideways slide in a random direction (called from the jump animation).
    void StartJump();
    /// Ends the slide (called from the jump animation).
    void StopJump();

protected:
    void Start() override;
    void Update() override;

private:
    Routine JumpLoop();
    void KeepInside();

    Ref<RectTransform> _rect;
    Ref<Animator> _animator;
};
