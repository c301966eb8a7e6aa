// AudioSource: voices, their clocks and the heard volume (see AudioSource.h).
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

// Frames advance real time in steps of 1/60 s summed in a double: a clip of 0.5 s must end
// after 30 such steps even though their sum falls a hair short.
constexpr double END_TOLERANCE_SECONDS = 1e-6;

// The start and pause times of a voice, and the `now` given to Tick, have to come from this one
// clock, since Elapsed subtracts one from the other.
double Now() {
    return Time::unscaledTimeAsDouble();
}

}  // namespace

// A voice held now is measured up to pausedSince, and earlier holds are taken off through
// pausedSeconds. Started at 10, held from 12 to 15 and asked at 16, it gives 16 - 10 - 3 = 3
// seconds.
double AudioSource::Voice::Elapsed(double now) const {
    const double until = pausedSince >= 0 ? pausedSince : now;
    return std::max(0.0, until - startSeconds - pausedSeconds);
}

// A looping voice never ends by the clock, so it lasts until it is stopped, replaced or forgotten.
// A clip of length 0 that does not loop has ended as soon as it starts.
bool AudioSource::Voice::Ended(double now) const {
    return !loop && Elapsed(now) + END_TOLERANCE_SECONDS >= clip->length();
}

AudioSource::AudioSource() {
    Audio::Register(*this);
}

AudioSource::~AudioSource() {
    StopVoices();
    Audio::Unregister(*this);
}

void AudioSource::OnEnable() {
    // Set before Play, because StartVoice refuses to start anything while this is false.
    _live = true;
    if (clip && (playOnAwake || _replayOnEnable)) Play();
}

void AudioSource::OnDisable() {
    _live = false;
    // StopVoices rather than Stop, which would clear _replayOnEnable and so lose the looping track
    // that OnEnable is to bring back.
    StopVoices();
}

// With minDistance 2, maxDistance 10 and a distance of 4, fade is 1 - 2/8 = 0.75, and a
// spatialBlend of 0.5 brings it to 0.875.
float AudioSource::DistanceFactor() const {
    const float blend = Mathf::Clamp01(spatialBlend);
    const AudioListener* listener = AudioListener::current();
    if (blend <= 0 || !listener) return 1.0f;
    const float distance =
        Vector2::Distance(transform().position().xy(), listener->transform().position().xy());
    float fade = 1.0f;
    // Testing maxDistance first keeps the division below sound: its branch is reached only when
    // minDistance < distance < maxDistance, so the divisor is above 0 even if the two limits are
    // equal or swapped.
    if (distance >= maxDistance) {
        fade = 0.0f;
    } else if (distance > minDistance) {
        fade = 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    }
    return Mathf::Lerp(1.0f, fade, blend);
}

float AudioSource::HeardVolume(float volumeScale) const {
    if (mute) return 0.0f;
    // volumeScale has no upper limit of its own, so it can lift a quiet source: 0.25 * 2 gives
    // 0.5. The clamp of the product keeps 0.5 * 3 at 1.
    const float heard = Mathf::Clamp01(volume) * std::max(0.0f, volumeScale) *
                        Mathf::Clamp01(AudioListener::volume) * DistanceFactor();
    return Mathf::Clamp01(heard);
}

std::optional<AudioSource::Voice> AudioSource::StartVoice(std::shared_ptr<AudioClip> played,
                                                          bool looping, float scale, bool oneShot) {
    if (!played || !_live) return std::nullopt;
    Voice voice;
    voice.clip = std::move(played);
    voice.loop = looping;
    voice.volumeScale = scale;
    voice.startSeconds = Now();
    const float heard = HeardVolume(scale);
    // The voice is kept and timed whatever handle comes back, so isPlaying and time do not depend
    // on the back end having played it.
    voice.handle = Audio::backend().Start(voice.clip, heard, looping);
    // A voice can start while the source or the listener is paused; it is then held from its first
    // moment, with no time elapsed.
    SyncPause(voice, voice.startSeconds);
    Audio::Record(
        {voice.clip->name, gameObject().name, heard, looping, oneShot, voice.startSeconds});
    return voice;
}

void AudioSource::Play() {
    // Remembered even while disabled, so a looping track resumes when the source comes back.
    _replayOnEnable = loop && clip;
    if (_clipVoice) Audio::backend().Stop(_clipVoice->handle);
    _clipVoice.reset();
    // Lifts an earlier Pause for the whole source: one-shots that it held go on at the next Tick,
    // when SyncPause finds them no longer wanted paused.
    _paused = false;
    _clipVoice = StartVoice(clip, loop, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    auto voice = StartVoice(std::move(oneShot), false, volumeScale, true);
    if (!voice) return;
    _oneShots.push_back(std::move(*voice));
}

void AudioSource::Stop() {
    _replayOnEnable = false;
    _paused = false;
    StopVoices();
}

void AudioSource::StopVoices() {
    AudioBackend& backend = Audio::backend();
    if (_clipVoice) backend.Stop(_clipVoice->handle);
    for (const Voice& v : _oneShots)
        backend.Stop(v.handle);
    _clipVoice.reset();
    _oneShots.clear();
}

// Only the voices go; _paused and _replayOnEnable keep their values.
void AudioSource::ForgetVoices() {
    _clipVoice.reset();
    _oneShots.clear();
}

void AudioSource::Pause() {
    _paused = true;
    const double now = Now();
    if (_clipVoice) SyncPause(*_clipVoice, now);
    for (Voice& v : _oneShots)
        SyncPause(v, now);
}

void AudioSource::UnPause() {
    _paused = false;
    const double now = Now();
    if (_clipVoice) SyncPause(*_clipVoice, now);
    for (Voice& v : _oneShots)
        SyncPause(v, now);
}

// Brings one voice in line with the two pause switches, the source's and the listener's. It acts
// only on a change, so calling it each Tick neither restarts pausedSince nor repeats the call to
// the back end.
void AudioSource::SyncPause(Voice& voice, double now) const {
    const bool wanted = _paused || AudioListener::pause;
    const bool paused = voice.pausedSince >= 0;
    if (wanted == paused) return;
    if (wanted) {
        voice.pausedSince = now;
    } else {
        voice.pausedSeconds += now - voice.pausedSince;
        voice.pausedSince = -1;
    }
    Audio::backend().SetPaused(voice.handle, wanted);
}

bool AudioSource::isPlaying() const {
    // Only the source's own pause answers false here. Under AudioListener::pause the clocks stand
    // still, so a voice that had not ended still counts as playing.
    if (_paused) return false;
    const double now = Now();
    if (_clipVoice && !_clipVoice->Ended(now)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const Voice& v) { return !v.Ended(now); });
}

float AudioSource::time() const {
    if (!_clipVoice) return 0.0f;
    const double elapsed = _clipVoice->Elapsed(Now());
    // The length comes from the voice's own clip, as `clip` may have been assigned anew since
    // Play. A loop wraps: 5 seconds into a 2 second clip gives 1.
    const double length = _clipVoice->clip->length();
    if (length <= 0) return 0.0f;
    return static_cast<float>(_clipVoice->loop ? std::fmod(elapsed, length)
                                               : std::min(elapsed, length));
}

void AudioSource::Tick(double now) {
    // Ended voices go first, so the pause and volume updates below reach only those still running.
    // The back end gets no Stop for them.
    if (_clipVoice && _clipVoice->Ended(now)) _clipVoice.reset();
    std::erase_if(_oneShots, [&](const Voice& v) { return v.Ended(now); });
    AudioBackend& backend = Audio::backend();
    auto follow = [&](Voice& v) {
        SyncPause(v, now);
        backend.SetVolume(v.handle, HeardVolume(v.volumeScale));
    };
    if (_clipVoice) follow(*_clipVoice);
    for (Voice& v : _oneShots)
        follow(v);
}
