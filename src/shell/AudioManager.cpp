// AudioManager: music, effects, mute switches and positional one-shots (see AudioManager.h).
#include "shell/AudioManager.h"

#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "shell/GameSettings.h"
#include "shell/PointSource.h"
#include "shell/PoolManager.h"

namespace {

using ClipField = std::shared_ptr<AudioClip> AudioManager::*;

// Pairs each name with the member that holds its clip. The name serves both as the file name under
// "Audio/" and as the key for ClipNamed, so a new clip member needs a row here to be loaded or
// found.
const std::pair<const char*, ClipField> NAMED_CLIPS[] = {
    {"mainBGM", &AudioManager::mainBGM},
    {"gameBGM", &AudioManager::gameBGM},
    {"buttonClick", &AudioManager::buttonClick},
    {"startGame", &AudioManager::startGame},
    {"difficultyBtnClick", &AudioManager::difficultyBtnClick},
    {"backBtnClick", &AudioManager::backBtnClick},
    {"deal", &AudioManager::deal},
    {"openLootBox", &AudioManager::openLootBox},
    {"openLootBoxSound1", &AudioManager::openLootBoxSound1},
    {"openLootBoxSound2", &AudioManager::openLootBoxSound2},
    {"openLootBoxSound3", &AudioManager::openLootBoxSound3},
    {"openLootBoxSound4", &AudioManager::openLootBoxSound4},
    {"goodsClick", &AudioManager::goodsClick},
    {"boxDestory", &AudioManager::boxDestory},
    {"koVaNiButtonClick", &AudioManager::koVaNiButtonClick},
    {"characterMove", &AudioManager::characterMove},
    {"characterAttack", &AudioManager::characterAttack},
};

}  // namespace

void AudioManager::LoadNamedClips() {
    for (const auto& [name, field] : NAMED_CLIPS) {
        // Clips assigned beforehand are kept, and a repeated call tries again only for members
        // that are still null.
        if (!(this->*field))
            this->*field = Resources::Load<AudioClip>(std::string("Audio/") + name);
    }
}

std::shared_ptr<AudioClip> AudioManager::ClipNamed(const std::string& name) const {
    for (const auto& [clipName, field] : NAMED_CLIPS) {
        // A known name whose clip is not loaded gives null, just as an unknown name does.
        if (name == clipName) return this->*field;
    }
    return nullptr;
}

// The switches are applied before the music starts, so a muted game begins with its source already
// disabled. LoadNamedClips is not called here, so mainBGM has to be set before this runs.
void AudioManager::SingletonAwake() {
    soundMute = GameSettings::effectsMuted();
    musicMute = Prefs::GetInt("musicMute", 0) != 0;
    if (sound) sound->SetEnabled(!soundMute);
    if (music) music->SetEnabled(!musicMute);
    GameSettings::ApplyAudio();
    PlayBGM(mainBGM);
}

// Killing the call keeps a pending step from replacing the track later; dropping the reference
// makes playlistRunning report false.
void AudioManager::CancelPlaylist() {
    if (_nextTrack) _nextTrack->Kill();
    _nextTrack.reset();
}

void AudioManager::PlayBGM(std::shared_ptr<AudioClip> audioClip) {
    // Comes before the check for a source, so the playlist ends even when there is nothing to play
    // on.
    CancelPlaylist();
    if (!music) return;
    music->loop = true;
    music->Stop();
    music->clip = std::move(audioClip);
    music->Play();
}

void AudioManager::PlayRandomBGM() {
    // Returns before cancelling, so an empty list leaves the current music and any pending step
    // alone.
    if (bgms.empty() || !music) return;
    // One chain at a time: a new start replaces a step still pending.
    CancelPlaylist();
    // The upper bound is exclusive: three tracks give an index of 0 to 2. The same track can come
    // up twice in a row.
    const auto& track = bgms[static_cast<size_t>(Random::Range(0, static_cast<int>(bgms.size())))];
    music->loop = false;
    music->clip = track;
    music->Play();
    const float seconds = track ? track->length() : 0.0f;
    // A 90-second track brings the next step after 90 seconds of game time; a null track counts as
    // 0 seconds, so the playlist moves straight on.
    _nextTrack = &Tweens::DelayedCall(
        seconds, [this] { NextBGM(); }, false, this);
}

void AudioManager::PlayOneShot(std::shared_ptr<AudioClip> oneShotSound) {
    if (sound && oneShotSound) sound->PlayOneShot(std::move(oneShotSound));
}

void AudioManager::PlayOneShot(std::shared_ptr<AudioClip> audioClip, Vector3 point, float volume,
                               float range) {
    // The emitters have sources of their own; the effects switch holds for them as well.
    if (!pointSource || soundMute) return;
    GameObject& emitter = PoolManager::Instance().Get(*pointSource, point);
    // The caller's volume is scaled by the effects level: 0.5 at a level of 0.8 plays at 0.4.
    if (auto* source = emitter.GetComponent<PointSource>())
        source->PlayOneShot(std::move(audioClip), volume * GameSettings::effectsLevel(), range);
}

// Flag, source and stored value all change before ApplyAudio runs, so it never meets a half-made
// switch.
void AudioManager::SoundMute() {
    soundMute = !soundMute;
    if (sound) sound->SetEnabled(!soundMute);
    Prefs::SetInt("soundMute", soundMute ? 1 : 0);
    GameSettings::ApplyAudio();
}

// A pending playlist step is left running, so tracks keep changing on schedule while the music is
// muted.
void AudioManager::MusicMute() {
    musicMute = !musicMute;
    if (music) music->SetEnabled(!musicMute);
    Prefs::SetInt("musicMute", musicMute ? 1 : 0);
}
