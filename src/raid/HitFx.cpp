// HitFx: the hit number's pop (see HitFx.h).
#include "raid/HitFx.h"

#include <cstdio>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"
#include "shell/PoolManager.h"

namespace Brindor {

// Plays a pooled hit number from start to return. Init resets text, clock and transform, so a
// reused object shows nothing of its last run. Update then derives scale and height from the
// elapsed time alone, and Finish stops the stepping before handing the object back.
void HitFx::Init(int32_t damage) {
    hitText = GetComponent<Text>();
    if (hitText) {
        char text[16];  // written in place: a hit makes no new string
        std::snprintf(text, sizeof text, "-%d", static_cast<int>(damage));
        hitText->text.assign(text);
    }
    _elapsed = 0;
    _playing = true;
    transform().SetLocalPosition({0, START_Y, 0});
    transform().SetLocalScale({0, 0, 0});
}

void HitFx::Finish() {
    _playing = false;
    PoolManager::Instance().Push(gameObject());
}

void HitFx::Update() {
    if (!_playing) return;
    _elapsed += Time::deltaTime();  // game time: a pause holds the number where it is
    float scale = 1;
    float rise = 1;
    if (_elapsed < POP_SECONDS) {
        scale = rise = Evaluate(Ease::OutBack, _elapsed / POP_SECONDS);
    } else if (_elapsed >= POP_SECONDS + HOLD_SECONDS) {
        const float t = (_elapsed - POP_SECONDS - HOLD_SECONDS) / SHRINK_SECONDS;
        scale = 1 - Evaluate(Ease::OutBack, t);
        if (t >= 1) {
            Finish();
            return;
        }
    }
    transform().SetLocalPosition({0, START_Y + RISE * rise, 0});
    transform().SetLocalScale({scale, scale, scale});
}

}  // namespace Brindor
