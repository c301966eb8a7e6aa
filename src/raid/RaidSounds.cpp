// RaidSounds: loading and spacing the raid's sounds (see RaidSounds.h).
#include "raid/RaidSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "shell/AudioManager.h"

namespace Brindor {

// PATHS is indexed by Kind, so its entries must keep the enum's order: HIT is 2 and takes the
// third path.
void RaidSounds::SingletonAwake() {
    constexpr const char* PATHS[KINDS] = {"Audio/Raid/Shot", "Audio/Raid/Swing", "Audio/Raid/Hit",
                                          "Audio/Raid/Death"};
    for (int kind = 0; kind < KINDS; ++kind)
        _clips[kind] = Resources::Load<AudioClip>(PATHS[kind]);
}

void RaidSounds::Play(Kind kind, Vector3 at) {
    RaidSounds* sounds = Find();
    AudioManager* audio = AudioManager::Find();
    if (!sounds || !audio || !sounds->_clips[kind]) return;
    const float now = Time::time();
    float& last = sounds->_lastPlayed[kind];
    // A negative stamp means the kind has not played yet. After a sound at 2.00, a call at 2.05 is
    // dropped without moving the stamp, so steady calls cannot silence a kind.
    if (last >= 0 && now - last < MIN_GAP) return;
    last = now;
    audio->PlayOneShot(sounds->_clips[kind], at, VOLUME, RANGE);
}

}  // namespace Brindor
