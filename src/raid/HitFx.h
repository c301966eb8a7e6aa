// HitFx: one floating hit number ("-50") over a character, from the pool and back to it.
//
// It pops up (scale 0 -> 1, out-back, 0.2 s) while rising RISE canvas units, stays 0.35 s and
// shrinks away (0.2 s, out-back), all in game time (a pause holds it), then returns itself to the
// pool. It sits on the character's world label canvas (the parent of the name label). The animation
// is stepped by the component itself rather than by tweens, so a hit allocates nothing.
//
// Depends on: ui Text, tween easing curves, shell PoolManager.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class Text;

namespace Brindor {

class HitFx : public Component {
public:
    static constexpr float START_Y = 50;  // canvas units above the label's centre
    static constexpr float RISE = 40;     // canvas units
    static constexpr float POP_SECONDS = 0.2f;
    static constexpr float HOLD_SECONDS = 0.35f;
    static constexpr float SHRINK_SECONDS = 0.2f;

    Ref<Text> hitText;

    /// Shows "-damage" and plays the pop.
    void Init(int32_t damage);
    /// Whether the pop is under way.
    bool playing() const { return _playing; }
    /// Ends the pop now and goes back to the pool (its character is leaving).
    void Finish();

protected:
    void Update() override;

private:
    float _elapsed = 0;  // real seconds since Init
    bool _playing = false;
};

}  // namespace Brindor
