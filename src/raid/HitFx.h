// HitFx: one floating hit number ("-50") over a character, from the pool and back to it.
//
// It pops up (scale 0 -> 1, out-back, 0.2 s) while rising RISE canvas units, stays 0.35 s and
// shrinks away (0.2 s), all in real time, then returns itself to the pool. It sits on the
// character's world label canvas (the parent of the name label).
//
// Depends on: ui Text, tween, shell PoolManager.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class Text;

namespace Brindor {

class HitFx : public Component {
public:
    static constexpr float START_Y = 50;  // canvas units above the label's centre
    static constexpr float RISE = 40;     // canvas units

    Ref<Text> hitText;

    /// Shows "-damage" and plays the pop.
    void Init(int32_t damage);
};

}  // namespace Brindor
