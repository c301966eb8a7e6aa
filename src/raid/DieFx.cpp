// DieFx: the settling death mark (see DieFx.h).
#include "raid/DieFx.h"

#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace Brindor {

void DieFx::Awake() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    transform().SetLocalScale({1.5f, 1.5f, 1.5f});
}

void DieFx::OnEnable() {
    Transform& self = transform();
    Tweens::KillAll(&self);  // the pool switches a new mark on twice: once made, once handed out
    if (spriteRenderer) Tweens::KillAll(spriteRenderer.get());
    self.SetLocalScale({1.5f, 1.5f, 1.5f});
    // Game time, like every effect of the fight: a pause holds the mark as it is.
    Tweens::Scale(self, 1, 1).SetEase(Ease::InOutQuad);
    if (!spriteRenderer) return;
    spriteRenderer->color.a = 1;
    Ref<SpriteRenderer> sprite = spriteRenderer;
    Tweens::Float(
        spriteRenderer.get(), [sprite] { return sprite ? sprite->color.a : 0.0f; },
        [sprite](float a) {
            if (sprite) sprite->color.a = a;
        },
        0.5f, 1);
}

}  // namespace Brindor
