// PointSource: the pooled emitter that plays one clip at a point of the world and goes back
// to the pool once the clip has ended.
//
// The return is timed in real seconds, so a clip played while the game is paused (time
// scale 0) still ends and frees its emitter after its real length. The emitter has its own
// source, so it plays even while the audio manager's effects are muted.
//
// Depends on: audio AudioSource, tween (delayed call), shell PoolManager.
#pragma once

#include <memory>

#include "platform/engine/Component.h"

class AudioClip;
class AudioSource;

class PointSource : public Component {
public:
    /// Resource path of the emitter template the shell registers.
    static constexpr const char* TEMPLATE_PATH = "Prefab/Audio/PointSource";

    Ref<AudioSource> audioSource;

    /// Plays the clip once at `volume`, heard up to `range` world units, then returns to the pool.
    void PlayOneShot(std::shared_ptr<AudioClip> audioClip, float volume, float range);

    /// Registers the emitter template (a 3D source with linear fall-off).
    static void RegisterTemplate();
};
