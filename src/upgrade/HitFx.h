// HitFx: one floating damage number over a block, on a pooled text object.
//
// Init shows "-" and the damage as a whole number, pops the number up (0.2 s, out-back)
// while it rises half a unit, holds it, shrinks it away (0.55–0.75 s) and gives the object
// back to the pool. It runs on real time, so a paused or slowed game still clears its numbers.
//
// Depends on: ui Text, tween, shell PoolManager.
#pragma once

#include "platform/engine/Component.h"

class Text;

namespace WeaponUpgrade {

class HitFx : public Component {
public:
    static constexpr float SHOWN_SCALE = 0.01f;  // canvas units to world units over a block
    static constexpr float LIFE_SECONDS = 0.75f;

    Ref<Text> hitText;  // taken from the object at every Init

    /// Starts the number for one hit of `damage`.
    void Init(float damage);
};

}  // namespace WeaponUpgrade
