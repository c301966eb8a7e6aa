// AudioSource: a component that plays clips from its object.
//
// A source plays one clip at a time with Play (looping or once) and any number of one-shots
// over it with PlayOneShot. Its voices are timed on the engine's real-time clock, so the end
// of a clip (isPlaying) is the same on every back end, headless included, and a game-time
// scale of 0 does not hold sounds.
// Rules the games rely on:
// - A disabled source (or one on an inactive object) is silent: disabling stops its voices
//   and Play/PlayOneShot while disabled play nothing.
// - Enabled again, a source whose last Play was of a looping clip (and was not stopped)
//   plays that clip again from its start; so does a source with playOnAwake. This holds
//   for a Play that came while the source was disabled, too: a muted music source picks
//   its track up when sound is switched back on.
// - The heard volume is volume * volumeScale (one-shots) * AudioListener::volume * the
//   distance factor, 0 while muted. It is applied when a voice starts and after every frame.
// - Distance fall-off is linear in the xy plane: full volume up to minDistance from the
//   listener, silent from maxDistance on; spatialBlend mixes it with the flat 2D volume.
//   Without a listener every source is heard at full volume.
// - `loop` is read when Play starts a voice.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // what Play plays
    bool loop = false;
    float volume = 1.0f;         // 0..1
    bool mute = false;           // plays on, unheard
    bool playOnAwake = false;    // plays `clip` whenever the source becomes enabled
    float spatialBlend = 0.0f;   // 0 = heard the same everywhere (2D), 1 = fades with distance
    float minDistance = 1.0f;    // world units: closer than this is full volume
    float maxDistance = 500.0f;  // world units: this far and beyond is silent

    AudioSource();
    ~AudioSource() override;

    /// Plays `clip` from its start (restarting it if it plays); one-shots go on.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the clip and one-shots where they are (isPlaying answers false meanwhile).
    void Pause();
    void UnPause();
    /// Plays a clip once over whatever plays, at volume * volumeScale; `clip` is unchanged.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    /// True while the clip or a one-shot still sounds (a non-looping one ends after its length).
    bool isPlaying() const;
    /// Seconds into the clip played by Play (0 when none plays).
    float time() const;
    /// The distance factor of this source now, 0..1 (1 for a 2D source).
    float DistanceFactor() const;
    /// The volume a voice of this source is heard at now, 0..1.
    float HeardVolume(float volumeScale = 1.0f) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        VoiceHandle handle = 0;
        bool loop = false;
        float volumeScale = 1.0f;
        double startSeconds = 0;   // real time when it started
        double pausedSince = -1;   // real time it was paused at, or -1
        double pausedSeconds = 0;  // real time spent paused before that

        double Elapsed(double now) const;
        bool Ended(double now) const;
    };

    std::optional<Voice> StartVoice(std::shared_ptr<AudioClip> played, bool looping, float scale,
                                    bool oneShot);
    void StopVoices();
    /// End-of-frame work: forget voices that ended, follow pause, volume and distance.
    void Tick(double now);
    void SyncPause(Voice& voice, double now) const;
    /// Drops every voice without telling the back end (it is being replaced).
    void ForgetVoices();

    std::optional<Voice> _clipVoice;
    std::vector<Voice> _oneShots;
    bool _live = false;            // between OnEnable and OnDisable
    bool _paused = false;          // by Pause()
    bool _replayOnEnable = false;  // the last Play was of a looping clip and not stopped
};
