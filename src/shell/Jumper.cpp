// Jumper: jumps and sideways slides inside the parent panel (see Jumper.h).
#include "shell/Jumper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameSettings.h"

// Makes a figure jump at random intervals and slide sideways within its parent panel. Start finds
// the rectangle, panel and animator and starts JumpLoop, which only fires the animator's trigger.
// The slide is separate: StartJump and StopJump switch it, Update moves the figure, and KeepInside
// turns it round at the edges.
void Jumper::Start() {
    _rect = dynamic_cast<RectTransform*>(&transform());
    moveArea = _rect ? _rect->parentRect() : nullptr;
    _animator = GetComponent<Animator>();
    StartCoroutine(JumpLoop());
}

Routine Jumper::JumpLoop() {
    for (;;) {
        co_await WaitForSeconds(Random::Range(minJumpInterval, maxJumpInterval));
        // With reduced motion the figure stands still on its current frame.
        const bool still = GameSettings::reduceMotion();
        // The setting is read after each wait, so a change takes effect when the current interval
        // ends.
        if (_animator) _animator->SetEnabled(!still);
        if (_animator && !still) _animator->SetTrigger("Jump");
    }
}

void Jumper::StartJump() {
    isJumping = true;
    moveDir = Random::value() > 0.5f ? 1.0f : -1.0f;
}

void Jumper::StopJump() {
    isJumping = false;
    moveDir = 0;
}

void Jumper::Update() {
    // _rect is null when the transform is not a RectTransform; the figure then does not slide.
    if (!isJumping || !_rect) return;
    Vector2 position = _rect->anchoredPosition();
    position.x += moveDir * moveSpeed * Time::deltaTime();
    _rect->SetAnchoredPosition(position);
    KeepInside();
}

// Edges are compared in world units; the correction is turned back into canvas units.
void Jumper::KeepInside() {
    if (!moveArea) return;
    const auto mine = _rect->GetWorldCorners();
    const auto area = moveArea->GetWorldCorners();
    // At a scale of 2, an overshoot of 10 world units is 5 canvas units. The lower bound avoids
    // dividing by zero.
    const float unitsPerWorld = 1.0f / std::max(1e-6f, moveArea->lossyScale().x);
    Vector2 position = _rect->anchoredPosition();
    if (mine[0].x < area[0].x) {
        moveDir = 1;
        position.x += (area[0].x - mine[0].x) * unitsPerWorld;
    } else if (mine[2].x > area[2].x) {
        moveDir = -1;
        position.x -= (mine[2].x - area[2].x) * unitsPerWorld;
    } else {
        return;
    }
    _rect->SetAnchoredPosition(position);
}
