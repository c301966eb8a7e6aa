// PointSource: one-shot emitter returned to the pool after its clip (see PointSource.h).
#include "shell/PointSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/Tweens.h"
#include "shell/PoolManager.h"

void PointSource::PlayOneShot(std::shared_ptr<AudioClip> audioClip, float volume, float range) {
    // Leaving here schedules nothing, so the emitter also stays out of the pool.
    if (!audioSource) return;
    audioSource->volume = volume;
    audioSource->maxDistance = range;
    // The length is read before the clip is moved away on the next line, because audioClip is
    // empty afterwards. A null clip gives 0 seconds and still goes through the delayed return.
    const float seconds = audioClip ? audioClip->length() : 0.0f;
    if (audioClip) audioSource->PlayOneShot(std::move(audioClip));
    Tweens::DelayedCall(
        seconds,
        [this] {
            // The source is checked again because it may have gone during the wait. Its clip is
            // dropped before Push deactivates this object and queues it for reuse.
            if (audioSource) audioSource->clip = nullptr;
            PoolManager::Instance().Push(gameObject());
        },
        true, this);
}

void PointSource::RegisterTemplate() {
    Templates::Register(TEMPLATE_PATH, [](GameObject& root) {
        auto& source = root.AddComponent<AudioSource>();
        source.spatialBlend = 1.0f;
        source.minDistance = 1.0f;
        auto& emitter = root.AddComponent<PointSource>();
        emitter.audioSource = &source;
    });
}
