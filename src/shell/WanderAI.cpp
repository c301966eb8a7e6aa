// WanderAI: idle, run, attack, with depth scale (see WanderAI.h).
#include "shell/WanderAI.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "shell/GameSettings.h"

// Drives the figure through an endless cycle of idling, running and attacking, as nested routines
// started once. Wander awaits Run and Attack to their end, so the two never overlap. Start reads
// the y scale before the first run because Run overwrites the scale every frame with the depth
// factor times that base.
void WanderAI::Start() {
    _animator = GetComponent<Animator>();
    baseScale = transform().localScale().y;
    StartCoroutine(Wander());
}

float WanderAI::DepthFactor(float y) const {
    const float span = yRange.y - yRange.x;
    // With the default box of -1 to 1, y = 0 gives depth 0.5 and a factor of 1.2 - 0.4 * 0.5 =
    // 1.0. A box without height counts as depth 0, which avoids dividing by zero.
    const float depth = span == 0 ? 0.0f : std::clamp((y - yRange.x) / span, 0.0f, 1.0f);
    return scaleFront + (scaleBack - scaleFront) * depth;
}

void WanderAI::SetMotion(bool idle, bool run) {
    if (!_animator) return;
    _animator->SetBool("Run", run);
    _animator->SetBool("Idle", idle);
}

Routine WanderAI::Wander() {
    for (;;) {
        SetMotion(true, false);
        co_await WaitForSeconds(Random::Range(idleMinTime, idleMaxTime));
        // With reduced motion the figure stands still on its current frame.
        const bool still = GameSettings::reduceMotion();
        if (_animator) _animator->SetEnabled(!still);
        // Goes back to the idle wait, so the setting is read again after each idle period and the
        // figure resumes once it is off.
        if (still) continue;
        co_await Run();
        SetMotion(false, false);
        if (Random::value() < attackChance) co_await Attack();
    }
}

Routine WanderAI::Run() {
    targetPos = {Random::Range(xRange.x, xRange.y), Random::Range(yRange.x, yRange.y), 0};
    const Vector3 start = transform().localPosition();
    Vector3 facing = transform().localEulerAngles();
    // A target at the same x keeps the current facing.
    if (targetPos.x > start.x) facing.y = 0;
    if (targetPos.x < start.x) facing.y = 180;
    transform().SetLocalEulerAngles(facing);
    SetMotion(false, true);
    float elapsed = 0;
    while (elapsed < moveDuration) {
        elapsed += Time::deltaTime();
        // The clamp makes the last frame land exactly on the target: 2.01 s of a 2 s run still
        // gives t = 1.
        const float t = moveDuration > 0 ? std::clamp(elapsed / moveDuration, 0.0f, 1.0f) : 1.0f;
        const Vector3 position = start + (targetPos - start) * t;
        transform().SetLocalPosition(position);
        const float scale = DepthFactor(position.y) * baseScale;
        transform().SetLocalScale({scale, scale, scale});
        co_await NextFrame();
    }
}

Routine WanderAI::Attack() {
    if (!_animator) co_return;  // nothing to wait for without an animation
    const int count = Random::RangeInclusive(attackMin, attackMax);
    for (int i = 0; i < count; ++i) {
        _animator->SetTrigger("Attack");
        // The length read below is that of the current state, so "Attack" must be playing first.
        // The wait also ends if the animator goes away, hence the check after it.
        co_await WaitUntil(
            [this] { return !_animator || _animator->currentStateName() == "Attack"; });
        if (!_animator) co_return;
        co_await WaitForSeconds(_animator->currentStateLength());
    }
}
