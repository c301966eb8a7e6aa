// WanderAI: a decorative animated figure of the menu that idles, runs to random points of a
// box and sometimes attacks, drawn larger near the bottom of the box for depth.
//
// Loop: idle for idleMinTime..idleMaxTime s; pick a target in xRange x yRange (facing it);
// run there in moveDuration s, scaling by depth (scaleFront at the bottom, scaleBack at the
// top, times the starting scale); then, with chance attackChance, attack attackMin..attackMax
// times, each time firing "Attack" and waiting until the animator plays "Attack" and then that
// state's length. Animator parameters: bools "Idle", "Run", trigger "Attack". Game time.
//
// Depends on: engine (Animator, Random, routines).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Animator;

class WanderAI : public Component {
public:
    float moveDuration = 2;      // seconds per run
    float idleMinTime = 1;       // seconds
    float idleMaxTime = 3;       // seconds
    float attackChance = 0.75f;  // 0..1, after each run
    int attackMin = 1;           // attacks, both bounds included
    int attackMax = 3;
    Vector2 xRange{-3, 3};    // local x box (min, max), world units
    Vector2 yRange{-1, 1};    // local y box (min, max), world units
    float scaleFront = 1.2f;  // scale factor at yRange min
    float scaleBack = 0.8f;   // scale factor at yRange max
    float baseScale = 1;      // local y scale when it starts
    Vector3 targetPos;        // the current run's goal

    /// The scale factor (before baseScale) at local height y.
    float DepthFactor(float y) const;

protected:
    void Start() override;

private:
    Routine Wander();
    Routine Run();
    Routine Attack();
    void SetMotion(bool idle, bool run);

    Ref<Animator> _animator;
};
