// RaidSounds: the short shot, swing, hit and death sounds of a raid, played at the point of
// the world where they happen through the audio manager's positional emitters.
//
// The clips ("Audio/Raid/Shot", ...) are loaded when the scene's RaidSounds component wakes.
// Each kind plays at most once per MIN_GAP seconds of game time, so a crowd fighting at once
// does not turn into noise; without the component (tests, other scenes) nothing plays.
//
// Depends on: Singleton (one per scene), audio AudioClip, shell AudioManager.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Singleton.h"

class AudioClip;

namespace Brindor {

class RaidSounds : public Singleton<RaidSounds, /*Persistent=*/false> {
public:
    static constexpr float MIN_GAP = 0.06f;  // game seconds between two sounds of one kind
    static constexpr float VOLUME = 0.35f;
    static constexpr float RANGE = 16;  // world units the sounds carry

    static void PlayShot(Vector3 at) { Play(SHOT, at); }
    static void PlaySwing(Vector3 at) { Play(SWING, at); }
    static void PlayHit(Vector3 at) { Play(HIT, at); }
    static void PlayDeath(Vector3 at) { Play(DEATH, at); }

protected:
    void SingletonAwake() override;

private:
    enum Kind { SHOT, SWING, HIT, DEATH, KINDS };
    static void Play(Kind kind, Vector3 at);

    std::array<std::shared_ptr<AudioClip>, KINDS> _clips;
    std::array<float, KINDS> _lastPlayed{-1, -1, -1, -1};  // game seconds
};

}  // namespace Brindor
