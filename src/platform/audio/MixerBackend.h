// MixerBackend: voices played through SDL2_mixer.
//
// Opening: SDL's audio subsystem and Mix_OpenAudio with the driver SDL picks; when that
// fails (no sound card, a driver that does not exist) it quits the subsystem, forces the
// "dummy" driver and tries once more. The dummy driver consumes sound in real time without
// a device, so channels and their ends behave as with a card. Open() fails only when even
// that does not open; Audio then falls back to the silent back end.
// Channels: a voice takes the first channel that is not playing; when all are busy the
// channel count doubles (up to MAX_CHANNELS). A handle names its channel and a serial, so a
// handle whose sound ended and whose channel now plays something else stops nothing.
// Clips are decoded at their first play for the open device (AudioClipData.h).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

class MixerBackend : public AudioBackend {
public:
    static constexpr int START_CHANNELS = 16;
    static constexpr int MAX_CHANNELS = 256;

    MixerBackend() = default;
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    /// Opens the device (falling back to the dummy driver); false, logged, if none opens.
    bool Open();
    /// Stops everything and closes the device and SDL's audio subsystem.
    void Close();
    /// The SDL audio driver in use ("alsa", "pulseaudio", "dummy"), or "" when closed.
    const std::string& driver() const { return _driver; }
    /// Number of mixer channels allocated now.
    int channelCount() const { return static_cast<int>(_owners.size()); }
    /// Number of channels sounding now (as SDL_mixer sees it).
    int playingChannels() const;

    VoiceHandle Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceHandle voice) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    void SetPaused(VoiceHandle voice, bool paused) override;
    void StopAll() override;

private:
    bool TryOpen(std::string& error);
    bool Decode(const AudioClip& clip);
    int FreeChannel();
    /// The channel a handle still owns, or -1.
    int ChannelOf(VoiceHandle voice) const;

    bool _open = false;
    int _device = 0;  // counts openings, so clips know which device they were decoded for
    std::string _driver;
    std::vector<VoiceHandle> _owners;  // per channel: the handle of the voice started last
    uint64_t _serial = 0;
};
