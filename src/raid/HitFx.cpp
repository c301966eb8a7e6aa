// HitFx: the hit number's pop (see HitFx.h).
#include "raid/HitFx.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "shell/PoolManager.h"

namespace Brindor {

void HitFx::Init(int32_t damage) {
    hitText = GetComponent<Text>();
    if (hitText) hitText->text = "-" + std::to_string(damage);
    Transform& self = transform();
    self.SetLocalPosition({0, START_Y, 0});
    self.SetLocalScale({0, 0, 0});
    Tweens::KillAll(&self);
    Ref<GameObject> object = gameObject();
    Tweens::Sequence(&self)
        .Append(Tweens::Scale(self, 1, 0.2f).SetEase(Ease::OutBack))
        .Join(Tweens::LocalMoveY(self, START_Y + RISE, 0.2f).SetEase(Ease::OutBack))
        .AppendInterval(0.35f)
        .Append(Tweens::Scale(self, 0, 0.2f).SetEase(Ease::OutBack))
        .SetUpdate(UpdateMode::Unscaled)
        .OnComplete([object] {
            if (object) PoolManager::Instance().Push(*object);
        });
}

}  // namespace Brindor
