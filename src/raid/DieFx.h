// DieFx: the mark a character leaves where it died — it appears at 1.5 times its size and
// settles to its own size while fading to half, over 1 s of game time, and then stays.
//
// Depends on: render SpriteRenderer, tween.
#pragma once

#include "platform/engine/Component.h"

class SpriteRenderer;

namespace Brindor {

class DieFx : public Component {
public:
    Ref<SpriteRenderer> spriteRenderer;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Brindor
