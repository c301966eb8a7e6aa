// MixerBackend: SDL2_mixer device, channels and decoding (see MixerBackend.h).
#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipData.h"
#include "platform/engine/Log.h"

namespace {

constexpr int FREQUENCY = 44100;  // frames per second
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
// The + 1 keeps the low bits of a handle from being 0, so channel 0 also gets a usable one.
constexpr int CHANNEL_BITS = 16;  // a handle is (serial << CHANNEL_BITS) | (channel + 1)

// Each opening of a device gets its own number, across back end instances.
int s_deviceOpenings = 0;

// Maps 0..1 to SDL_mixer's whole steps of 0..128, rounding to the nearest: 0.5 becomes 64.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerBackend::~MixerBackend() {
    Close();
}

// Opens the SDL audio subsystem and the mixer device, or neither. Shutting the subsystem down
// after a failure matters to Open: SDL picks its driver when the subsystem starts, so the dummy
// driver hint takes effect only on a fresh start.
bool MixerBackend::TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool MixerBackend::Open() {
    if (_open) return true;
    std::string error;
    if (!TryOpen(error)) {
        // No sound card (or a driver that is not there): the dummy driver still plays in
        // real time, so the rest of the program cannot tell.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyError;
        if (!TryOpen(dummyError)) {
            Log::Warning("Audio: cannot open a sound device (" + error +
                         "; dummy driver: " + dummyError + "); sound is off");
            return false;
        }
        Log::Info("Audio: cannot open a sound device (" + error +
                  "); playing through the dummy driver");
    }
    // The result is not needed here, because a clip that cannot be decoded is caught and logged in
    // Decode.
    Mix_Init(MIX_INIT_OGG);
    _open = true;
    _device = ++s_deviceOpenings;
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    // Sized by the number of channels the mixer really granted, one entry each. An entry holds the
    // handle of the last voice started there, or 0.
    _owners.assign(static_cast<size_t>(Mix_AllocateChannels(START_CHANNELS)), 0);
    return true;
}

void MixerBackend::Close() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    _driver.clear();
    // With no owners left, handles from before the close match no channel, even after the device
    // is opened again.
    _owners.clear();
}

int MixerBackend::playingChannels() const {
    return _open ? Mix_Playing(-1) : 0;
}

// Makes sure the clip has a chunk for the device now open, decoding on the first play and reusing
// the chunk afterwards.
bool MixerBackend::Decode(const AudioClip& clip) {
    AudioClip::Data& data = clip.data();
    if (data.chunk && data.chunkDevice == _device) return true;
    // A failed decode is remembered in the clip, so later plays neither try again nor repeat the
    // warning, even on another device.
    if (data.decodeFailed || data.encoded.empty()) return false;
    // A chunk left from an earlier opening must be freed before the pointer is overwritten, or it
    // would leak.
    data.FreeChunk();
    SDL_RWops* rw = SDL_RWFromConstMem(data.encoded.data(), static_cast<int>(data.encoded.size()));
    // The 1 hands rw over to the loader, which closes it whether or not decoding works.
    data.chunk = Mix_LoadWAV_RW(rw, 1);
    if (!data.chunk) {
        data.decodeFailed = true;
        Log::Warning("Audio: cannot decode clip '" + clip.name + "': " + Mix_GetError());
        return false;
    }
    data.chunkDevice = _device;
    return true;
}

// Gives the lowest idle channel; a paused channel still counts as playing, so a held voice keeps
// its place. When all are busy the number is doubled up to MAX_CHANNELS, and the first new channel
// has the index `had`: going from 8 to 16 returns channel 8. It gives -1 when no more can be had.
int MixerBackend::FreeChannel() {
    for (size_t ch = 0; ch < _owners.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    const int had = static_cast<int>(_owners.size());
    if (had >= MAX_CHANNELS) return -1;
    _owners.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(had * 2, MAX_CHANNELS))), 0);
    return static_cast<int>(_owners.size()) > had ? had : -1;
}

VoiceHandle MixerBackend::Start(const AudioClip& clip, float volume, bool loop) {
    if (!_open || !Decode(clip)) return 0;
    const int ch = FreeChannel();
    if (ch < 0) return 0;  // every channel busy: this sound is dropped, as on any mixer
    // The volume goes on before the channel starts so the first buffer is not too loud.
    Mix_Volume(ch, ToMixVolume(volume));
    // The mixer takes -1 as looping without end and 0 as playing once.
    if (Mix_PlayChannel(ch, clip.data().chunk, loop ? -1 : 0) < 0) return 0;
    // The serial grows with each voice, so two voices on the same channel get different handles.
    // The first voice on channel 0 gets (1 << 16) | 1 = 65537.
    const VoiceHandle handle = (++_serial << CHANNEL_BITS) | static_cast<VoiceHandle>(ch + 1);
    // Replaces the handle of a voice that ended on this channel, which makes that older handle
    // stale.
    _owners[static_cast<size_t>(ch)] = handle;
    return handle;
}

// Turns a handle back into its channel: the low 16 bits of 65537 are 1, so channel 0. The full
// handle must still match the owner, otherwise a late Stop or SetVolume for an ended voice would
// hit the sound that now uses its channel.
int MixerBackend::ChannelOf(VoiceHandle voice) const {
    if (!_open || voice == 0) return -1;
    const int ch = static_cast<int>(voice & ((VoiceHandle{1} << CHANNEL_BITS) - 1)) - 1;
    if (ch < 0 || ch >= static_cast<int>(_owners.size())) return -1;
    return _owners[static_cast<size_t>(ch)] == voice ? ch : -1;
}

void MixerBackend::Stop(VoiceHandle voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // A second Stop with the same handle then finds no channel and does nothing.
    _owners[static_cast<size_t>(ch)] = 0;
}

void MixerBackend::SetVolume(VoiceHandle voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

void MixerBackend::SetPaused(VoiceHandle voice, bool paused) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

// Unlike Close this keeps the device and its channels; clearing the owners only makes the handles
// given out so far stale.
void MixerBackend::StopAll() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    std::fill(_owners.begin(), _owners.end(), 0);
}
