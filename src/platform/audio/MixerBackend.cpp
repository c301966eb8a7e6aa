// MixerBackend: SDL2_mixer device, channels, held voices and decoding (see MixerBackend.h).
#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

// Plays voices on SDL_mixer channels and puts off those that cannot sound yet. Start either plays
// a voice at once or puts it in _held, and Poll moves things forward: it finishes an opening,
// collects decoded clips, then starts held voices whose clips are ready. Opening and long decodes
// run as Jobs, whose results are taken over on the polling thread after a join. Each opened device
// gets a number, and a clip's chunk counts as decoded only if it carries the number of the device
// in use. A voice is found through its handle, either in _held or in _owners, which maps channels
// to handles.
constexpr int FREQUENCY = 44100;  // frames per second
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

// Each opening of a device gets its own number, across back end instances.
int s_deviceOpenings = 0;
int s_openDevice = 0;  // the one open now

MixerBackend::DeviceAttempt& AttemptForTests() {
    static MixerBackend::DeviceAttempt attempt;
    return attempt;
}

/// The clip's encoded sound to decode from: its bytes, or the file of a long WAV.
SDL_RWops* OpenSound(const AudioClip::Data& data) {
    if (!data.encoded.empty())
        return SDL_RWFromConstMem(data.encoded.data(), static_cast<int>(data.encoded.size()));
    return SDL_RWFromFile(data.file.c_str(), "rb");
}

// Scales 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64, and 0.003 gives
// 0, which is silence.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

int MixerBackend::openDevice() {
    return s_openDevice;
}

MixerBackend::~MixerBackend() {
    Close();
}

bool MixerBackend::OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        // The reason is copied before the subsystem is shut, as later SDL calls may replace the
        // message.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void MixerBackend::SetDeviceAttemptForTests(DeviceAttempt attempt) {
    AttemptForTests() = std::move(attempt);
}

bool MixerBackend::Attempt(std::string& error) {
    const DeviceAttempt& attempt = AttemptForTests();
    return attempt ? attempt(error) : OpenDevice(error);
}

int MixerBackend::RunAttempt(void* data) {
    auto& job = *static_cast<Job*>(data);
    job.ok = Attempt(job.error);
    // Set last: the polling thread reads ok and error once it sees this flag, so they must be
    // complete by then.
    job.done = true;
    return 0;
}

int MixerBackend::RunDecode(void* data) {
    auto& job = *static_cast<Job*>(data);
    SDL_RWops* rw = OpenSound(job.clip->data());
    // The 1 hands the stream to SDL_mixer, which closes it whether or not the load succeeds.
    job.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    job.ok = job.chunk != nullptr;
    // Read here because SDL keeps its error text per thread; the polling thread would not see it.
    if (!job.ok) job.error = Mix_GetError();
    job.done = true;
    return 0;
}

void MixerBackend::Launch(Job& job, int (*body)(void*), const char* name) {
    job.thread = SDL_CreateThread(body, name, &job);
    // The body then finishes before Launch returns, with done set and thread null, which Join
    // accepts.
    if (!job.thread) body(&job);  // no threads here (the browser build): in place
}

void MixerBackend::Join(Job& job) {
    if (job.thread) SDL_WaitThread(job.thread, nullptr);
    job.thread = nullptr;
}

// Brings any state to Open or Failed before it returns. An opening under way is waited for rather
// than started twice; from Closed, Waiting or Failed an attempt is made right here.
bool MixerBackend::Open() {
    if (_state == State::Open) return true;
    if (_state == State::Opening) {
        Join(*_opening);
        // Both results are copied out before the Job that holds them is destroyed.
        const bool ok = _opening->ok;
        const std::string error = _opening->error;
        _opening.reset();
        FinishOpening(ok, error);
        return isOpen();
    }
    std::string error;
    FinishOpening(Attempt(error), error);
    return isOpen();
}

void MixerBackend::OpenAfterFirstFrame() {
    // Has an effect only from Closed, so a repeated call does not disturb an opening under way, an
    // open device or a failure.
    if (_state == State::Closed) _state = State::Waiting;
}

void MixerBackend::FinishOpening(bool ok, const std::string& error) {
    if (!ok) {
        // No sound card (or a driver that is not there): the dummy driver still plays in
        // real time, so the rest of the program cannot tell.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyError;
        if (!Attempt(dummyError)) {
            Log::Warning("Audio: cannot open a sound device (" + error +
                         "; dummy driver: " + dummyError + "); sound is off");
            _state = State::Failed;
            _held.clear();
            return;
        }
        Log::Info("Audio: cannot open a sound device (" + error +
                  "); playing through the dummy driver");
    }
    Mix_Init(MIX_INIT_OGG);
    _state = State::Open;
    _device = ++s_deviceOpenings;
    s_openDevice = _device;
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    // Sized by what SDL_mixer really allocated, so that each index in _owners is a channel that
    // exists. The 0 stands for no voice.
    _owners.assign(static_cast<size_t>(Mix_AllocateChannels(START_CHANNELS)), 0);
}

void MixerBackend::Close() {
    // The threads are joined before anything is torn down, since they write to their Jobs and use
    // SDL. A chunk that no Poll has handed to its clip still belongs to the Job and is freed here.
    if (_opening) Join(*_opening);
    for (auto& job : _decodes) {
        Join(*job);
        if (job->chunk) Mix_FreeChunk(job->chunk);
    }
    _decodes.clear();
    _held.clear();
    // Worked out before _opening and _state are reset. It includes a device that a background
    // attempt opened but FinishOpening never took over, which must be closed as well.
    const bool deviceOpen = isOpen() || (_opening && _opening->ok);
    _opening.reset();
    _state = State::Closed;
    _driver.clear();
    _owners.clear();
    if (!deviceOpen) return;
    if (s_openDevice == _device) s_openDevice = 0;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::Poll() {
    if (_state == State::Waiting) {
        _state = State::Opening;
        _opening = std::make_unique<Job>();
        Launch(*_opening, RunAttempt, "audio-open");
    }
    // Not an else: if no thread could be made, the Job is already done and this same Poll
    // completes the opening.
    if (_state == State::Opening) {
        if (!_opening->done) return;
        // Done is set, so the join inside has next to nothing to wait for; a failed attempt is
        // followed by the dummy retry in this call.
        Open();
    }
    if (_state != State::Open) return;
    PollDecodes();
    StartHeld();
}

void MixerBackend::PollDecodes() {
    for (auto it = _decodes.begin(); it != _decodes.end();) {
        Job& job = **it;
        if (!job.done) {
            ++it;
            continue;
        }
        Join(job);
        AudioClip::Data& data = job.clip->data();
        // Drops a chunk left from an earlier device before the new one takes its place.
        data.FreeChunk();
        if (job.ok) {
            data.chunk = job.chunk;
            data.chunkDevice = _device;
        } else {
            // Remembered so that later plays of this clip neither try nor log again.
            data.decodeFailed = true;
            Log::Warning("Audio: cannot decode clip '" + job.clip->name + "': " + job.error);
        }
        it = _decodes.erase(it);
    }
}

void MixerBackend::StartHeld() {
    const double now = Time::unscaledTimeAsDouble();
    for (auto it = _held.begin(); it != _held.end();) {
        // A voice still waiting for its clip stays in the list without holding up those behind it.
        if (!ReadyToPlay(it->clip)) {
            ++it;
            continue;
        }
        const bool track = it->loop || it->clip->length() >= TRACK_SECONDS;
        // An effect asked for at 4.0 still plays at 4.2 but is dropped at 4.3, past the 0.25
        // second limit.
        if (track || now - it->askedAt <= MAX_LATE_SECONDS) Play(*it);
        it = _held.erase(it);
    }
}

int MixerBackend::playingChannels() const {
    return isOpen() ? Mix_Playing(-1) : 0;
}

bool MixerBackend::Decoding(const AudioClip& clip) const {
    return std::any_of(_decodes.begin(), _decodes.end(),
                       [&](const auto& job) { return job->clip.get() == &clip; });
}

// True does not promise sound: a clip that failed to decode also counts as ready, so its voice
// goes on to Play, which refuses it, and does not wait in _held for good. For a long WAV this call
// itself starts the background decode.
bool MixerBackend::ReadyToPlay(const std::shared_ptr<AudioClip>& clip) {
    if (Decoding(*clip)) return false;
    const AudioClip::Data& data = clip->data();
    const bool decoded = data.chunk && data.chunkDevice == _device;
    if (decoded || data.decodeFailed || data.soundBytes() < BACKGROUND_DECODE_BYTES ||
        !data.decodesWithoutTheDeviceLock())
        return true;  // decoded in place by the play
    auto job = std::make_unique<Job>();
    job->clip = clip;
    Launch(*job, RunDecode, "audio-decode");
    _decodes.push_back(std::move(job));
    // PollDecodes takes over the finished result and removes the Job, so the check below then
    // answers true.
    if (!_decodes.back()->thread) PollDecodes();  // decoded in place
    return !Decoding(*clip);
}

bool MixerBackend::Decode(const AudioClip& clip) {
    AudioClip::Data& data = clip.data();
    // A chunk is converted to the format of the device open at the time, so one from another
    // opening is decoded again.
    if (data.chunk && data.chunkDevice == _device) return true;
    if (data.decodeFailed || !clip.hasSoundData()) return false;
    data.FreeChunk();
    SDL_RWops* rw = OpenSound(data);
    data.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!data.chunk) {
        data.decodeFailed = true;
        Log::Warning("Audio: cannot decode clip '" + clip.name + "': " + Mix_GetError());
        return false;
    }
    data.chunkDevice = _device;
    return true;
}

// Mix_Playing also counts paused channels, so a paused voice keeps its place. When all 16 are
// taken the count grows to 32 and channel 16, the first new one, is returned. At MAX_CHANNELS, or
// if no growth was granted, the answer is -1.
int MixerBackend::FreeChannel() {
    for (size_t ch = 0; ch < _owners.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    const int had = static_cast<int>(_owners.size());
    if (had >= MAX_CHANNELS) return -1;
    _owners.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(had * 2, MAX_CHANNELS))), 0);
    return static_cast<int>(_owners.size()) > had ? had : -1;
}

VoiceHandle MixerBackend::Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || _state == State::Closed || _state == State::Failed) return 0;
    // The serial is raised before use, so handles start at 1 and 0 is left to mean no voice.
    Held voice{++_serial, clip, volume, loop, false, Time::unscaledTimeAsDouble()};
    if (isOpen() && ReadyToPlay(clip)) return Play(voice);
    // Reached while the device is not open yet or the clip is decoding. The caller gets a working
    // handle: Stop, SetVolume and SetPaused act on the held entry until it plays.
    _held.push_back(std::move(voice));
    return _held.back().handle;
}

VoiceHandle MixerBackend::Play(const Held& voice) {
    if (!Decode(*voice.clip)) return 0;
    const int ch = FreeChannel();
    if (ch < 0) return 0;  // every channel busy: this sound is dropped, as on any mixer
    // The volume goes on before the channel starts so the first buffer is not too loud.
    Mix_Volume(ch, ToMixVolume(voice.volume));
    if (Mix_PlayChannel(ch, voice.clip->data().chunk, voice.loop ? -1 : 0) < 0) return 0;
    // Pausing works on a channel that is playing, so it has to follow the start.
    if (voice.paused) Mix_Pause(ch);
    // Overwriting the entry is what makes the handle of an ended sound stale once its channel is
    // used again.
    _owners[static_cast<size_t>(ch)] = voice.handle;
    return voice.handle;
}

int MixerBackend::ChannelOf(VoiceHandle voice) const {
    // Handle 0 must be turned away here, because the search would match the first channel marked
    // as having no voice.
    if (!isOpen() || voice == 0) return -1;
    const auto it = std::find(_owners.begin(), _owners.end(), voice);
    return it == _owners.end() ? -1 : static_cast<int>(it - _owners.begin());
}

MixerBackend::Held* MixerBackend::HeldVoice(VoiceHandle voice) {
    const auto it = std::find_if(_held.begin(), _held.end(),
                                 [&](const Held& held) { return held.handle == voice; });
    return it == _held.end() ? nullptr : &*it;
}

void MixerBackend::Stop(VoiceHandle voice) {
    std::erase_if(_held, [&](const Held& held) { return held.handle == voice; });
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // Cleared so that the stopped handle no longer finds this channel.
    _owners[static_cast<size_t>(ch)] = 0;
}

void MixerBackend::SetVolume(VoiceHandle voice, float volume) {
    if (Held* held = HeldVoice(voice)) held->volume = volume;
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

void MixerBackend::SetPaused(VoiceHandle voice, bool paused) {
    if (Held* held = HeldVoice(voice)) held->paused = paused;
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

void MixerBackend::StopAll() {
    // Comes before the open check, so voices asked for during an opening are dropped too. Decodes
    // under way carry on and still deliver their chunks to their clips.
    _held.clear();
    if (!isOpen()) return;
    Mix_HaltChannel(-1);
    std::fill(_owners.begin(), _owners.end(), 0);
}
