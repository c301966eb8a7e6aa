// HitFx: the damage number's animation (see HitFx.h).
#include "upgrade/HitFx.h"
#include "upgrade/BigNumber.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "shell/PoolManager.h"

namespace WeaponUpgrade {

// Plays one damage number on a reusable object: it sets the text, pops and raises it, then shrinks
// it and returns it to the pool. The caller must place the object before Init, since the rise
// starts from its current local height.
void HitFx::Init(float damage) {
    hitText = gameObject().GetComponent<Text>();
    if (Text* text = hitText.get())
        text->text = damage > 0 ? "-" + BigNumberText(static_cast<double>(damage)) : "0";
    Transform& t = transform();
    // Ends tweens left from an earlier use before the scale is reset, so they cannot fight the new
    // sequence.
    Tweens::KillAll(&t);
    t.SetLocalScale({0, 0, 0});
    const float riseTo = t.localPosition().y + 0.5f;
    Sequence& sequence = Tweens::Sequence(&gameObject());
    sequence.Append(Tweens::Scale(t, SHOWN_SCALE, 0.2f).SetEase(Ease::OutBack));
    sequence.Join(Tweens::LocalMoveY(t, riseTo, 0.2f).SetEase(Ease::OutBack));
    sequence.AppendInterval(0.35f);
    sequence.Append(Tweens::Scale(t, 0.0f, 0.2f).SetEase(Ease::OutBack));
    sequence.SetUpdate(UpdateMode::Unscaled);
    sequence.OnComplete([self = Ref<HitFx>(this)] {
        if (self) PoolManager::Instance().Push(self->gameObject());
    });
}

}  // namespace WeaponUpgrade
