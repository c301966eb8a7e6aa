// IEffectLayer: the floating feedback the effect commands ask for.
//
// The effects layer component implements it and registers itself in GameSystem while it
// lives; while none is registered the effect commands show nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace KovaniWorld {

class IEffectLayer {
public:
    virtual ~IEffectLayer() = default;
    /// A rising icon with an amount at a screen position (pixels, origin bottom left).
    virtual void ShowEffectWithScreenPos(Vector2 screenPos, std::shared_ptr<Sprite> icon,
                                         int32_t value) = 0;
    /// A health bar over a tile; value is the share of its health left, 0..1.
    virtual void ShowBloodEffectWithWorldPos(Vector3 worldPos, float value) = 0;
    /// A floating damage number at a world position; value is the damage dealt.
    virtual void ShowDamageEffectWithWorldPos(Vector3 worldPos, float value) = 0;
};

}  // namespace KovaniWorld
