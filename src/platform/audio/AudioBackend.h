// AudioBackend: what plays the voices that audio sources start.
//
// Sources keep the time of their voices themselves (on the engine's real-time clock), so a
// back end only starts, stops, pauses and sets the volume of voices. Two back ends exist:
// MixerBackend (SDL2_mixer, the program) and SilentBackend (plays nothing; tests, headless
// runs). Audio::Install chooses one; game code never sees them.
#pragma once

#include <cstdint>
#include <memory>

class AudioClip;

/// A started voice; 0 means "nothing is playing" (a back end may refuse a voice).
using VoiceHandle = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts the clip at `volume` (0..1), looping or once. A back end may hold the voice
    /// and start it a little later (its device still opening, its clip still decoding); the
    /// handle stands for it meanwhile, and the clip is kept until then.
    virtual VoiceHandle Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    /// Stops a voice; a voice that has ended or been replaced is left alone.
    virtual void Stop(VoiceHandle voice) = 0;
    /// Sets a playing voice's volume (0..1).
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    virtual void SetPaused(VoiceHandle voice, bool paused) = 0;
    /// Stops every voice (before the back end is replaced).
    virtual void StopAll() = 0;
    /// Work between frames (Audio calls it after each frame, before sources follow their
    /// voices): a device opening in the background, clips decoded ahead.
    virtual void Poll() {}
};
