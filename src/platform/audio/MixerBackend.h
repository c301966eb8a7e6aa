// MixerBackend: voices played through SDL2_mixer.
//
// Opening: SDL's audio subsystem and Mix_OpenAudio with the driver SDL picks; when that
// fails (no sound card, a driver that does not exist) it quits the subsystem, forces the
// "dummy" driver and tries once more. The dummy driver consumes sound in real time without
// a device, so channels and their ends behave as with a card. Opening fails only when even
// that does not open; it is logged, and the back end then plays nothing (Audio puts the
// silent one in its place).
// Open() opens at once. OpenAfterFirstFrame() leaves the device shut until the first Poll
// (after the first frame is shown) and then opens it on a thread of its own, so a slow
// driver (ALSA giving up on a missing card takes a tenth of a second) does not hold the
// first frame; the dummy retry runs on the calling thread at a later Poll. Where no thread
// can be made the first Poll opens it in place.
// Held voices: a voice started while the device is not open yet, or whose clip is being
// decoded, is held with its volume and pause and started by a later Poll, in the order the
// voices were asked for:
// - a looping voice (music, ambience), or one of a clip of TRACK_SECONDS or more (a track
//   played once), starts from its start, however long it was held;
// - any other voice (a sound effect) starts from its start if it was asked for at most
//   MAX_LATE_SECONDS before (on the engine's real-time clock); later it would be heard out of
//   step with what caused it, so it is dropped. Its source's clock goes on as if it had played.
// - Stop drops a held voice; a device that cannot open drops them all.
// Channels: a voice takes the first channel that is not playing; when all are busy the
// channel count doubles (up to MAX_CHANNELS). A handle is a serial and each channel knows
// the handle it plays, so a handle whose sound ended and whose channel now plays something
// else stops nothing.
// Decoding: a clip is decoded at its first play for the open device (AudioClipData.h);
// WAV clips of BACKGROUND_DECODE_BYTES and more (music) are read and decoded on a thread of
// their own by the same SDL_mixer call, their voices held until it is done (a few hundredths
// of a second for a minute of music). Other formats are decoded in place: SDL_mixer holds the
// device's lock while it decodes them, which would stall the game's mixer calls anyway.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct SDL_Thread;

class MixerBackend : public AudioBackend {
public:
    static constexpr int START_CHANNELS = 16;
    static constexpr int MAX_CHANNELS = 256;
    static constexpr double MAX_LATE_SECONDS = 0.25;
    static constexpr double TRACK_SECONDS = 10.0;
    static constexpr size_t BACKGROUND_DECODE_BYTES = size_t{1} << 20;

    /// One attempt at opening the device with the driver SDL picks: SDL's audio subsystem
    /// and Mix_OpenAudio; false with the reason when it does not open (and nothing is left
    /// open). It may run on a thread of its own.
    using DeviceAttempt = std::function<bool(std::string& error)>;
    static bool OpenDevice(std::string& error);
    /// Puts another attempt in OpenDevice's place (tests: a device that opens late or never);
    /// an empty function puts OpenDevice back.
    static void SetDeviceAttemptForTests(DeviceAttempt attempt);

    MixerBackend() = default;
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    /// The number of the device opening that is open now (see AudioClipData.h), 0 when none.
    static int openDevice();

    /// Opens the device now (falling back to the dummy driver); false, logged, if none opens.
    bool Open();
    /// Opens the device in the background once the first frame is shown (see above).
    void OpenAfterFirstFrame();
    /// Stops everything and closes the device and SDL's audio subsystem (waiting for an
    /// opening or a decoding still under way).
    void Close();
    bool isOpen() const { return _state == State::Open; }
    /// True until the device has opened or failed to, after OpenAfterFirstFrame.
    bool opening() const { return _state == State::Waiting || _state == State::Opening; }
    /// True once opening has failed: nothing will be heard from this back end.
    bool failed() const { return _state == State::Failed; }
    /// The SDL audio driver in use ("alsa", "pulseaudio", "dummy"), or "" when closed.
    const std::string& driver() const { return _driver; }
    /// Number of mixer channels allocated now.
    int channelCount() const { return static_cast<int>(_owners.size()); }
    /// Number of channels sounding now (as SDL_mixer sees it).
    int playingChannels() const;

    VoiceHandle Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceHandle voice) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    void SetPaused(VoiceHandle voice, bool paused) override;
    void StopAll() override;
    void Poll() override;

private:
    enum class State { Closed, Waiting, Opening, Open, Failed };

    struct Held {
        VoiceHandle handle = 0;
        std::shared_ptr<AudioClip> clip;
        float volume = 0;
        bool loop = false;
        bool paused = false;
        double askedAt = 0;  // Time::unscaledTime when it was asked for
    };

    /// A device attempt or a clip's decoding running on a thread of its own; the thread
    /// writes only here, and the calling thread reads it once `done` is set.
    struct Job {
        SDL_Thread* thread = nullptr;
        std::atomic<bool> done = false;
        bool ok = false;
        std::string error;
        std::shared_ptr<AudioClip> clip;  // decoding: kept alive until joined
        Mix_Chunk* chunk = nullptr;       // decoding: the result
    };

    static int RunAttempt(void* job);
    static int RunDecode(void* job);
    static bool Attempt(std::string& error);
    /// Runs `body` on a thread of its own, or in place when no thread can be made.
    static void Launch(Job& job, int (*body)(void*), const char* name);
    static void Join(Job& job);

    void FinishOpening(bool ok, const std::string& error);
    void PollDecodes();
    void StartHeld();
    bool Decode(const AudioClip& clip);
    /// Whether the clip may be played now; false while it is (or has just started) decoding
    /// in the background.
    bool ReadyToPlay(const std::shared_ptr<AudioClip>& clip);
    bool Decoding(const AudioClip& clip) const;
    VoiceHandle Play(const Held& voice);
    int FreeChannel();
    /// The channel a handle still owns, or -1.
    int ChannelOf(VoiceHandle voice) const;
    Held* HeldVoice(VoiceHandle voice);

    State _state = State::Closed;
    int _device = 0;  // counts openings, so clips know which device they were decoded for
    std::string _driver;
    std::vector<VoiceHandle> _owners;  // per channel: the handle of the voice started last
    uint64_t _serial = 0;
    std::vector<Held> _held;  // oldest first
    std::unique_ptr<Job> _opening;
    std::vector<std::unique_ptr<Job>> _decodes;
};
