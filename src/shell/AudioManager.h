// AudioManager: the shell's one persistent sound player — a sound-effect source, a music
// source and the named clips the games ask it to play.
//
// Music plays one looping track (PlayBGM) or a random playlist chained by clip length
// (PlayRandomBGM, game time); PlayBGM always ends the playlist. Effects and music mute
// separately; the switches live in the store under "soundMute" and "musicMute". A muted
// source is disabled, so everything played through it is silent (the click of every panel
// included) while a disabled music source picks its looping track up again when enabled.
// Positional one-shots go through pooled PointSource emitters, which have their own sources;
// with effects muted none is taken, so every effect sound obeys the switch.
//
// Depends on: engine Singleton and Template, audio (AudioSource, AudioClip), tween (the
// playlist's delayed call), store Prefs, shell PoolManager and PointSource.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Singleton.h"
#include "platform/tween/Tween.h"

class AudioClip;
class AudioSource;
struct Template;

class AudioManager : public Singleton<AudioManager> {
public:
    Ref<AudioSource> sound;  // sound effects
    Ref<AudioSource> music;  // background music
    bool soundMute = false;
    bool musicMute = false;
    std::vector<std::shared_ptr<AudioClip>> bgms;  // the random playlist
    std::shared_ptr<Template> pointSource;         // the positional emitter's template

    // Named clips (resource path "Audio/<name>").
    std::shared_ptr<AudioClip> mainBGM, gameBGM, buttonClick, startGame, difficultyBtnClick,
        backBtnClick, deal, openLootBox, openLootBoxSound1, openLootBoxSound2, openLootBoxSound3,
        openLootBoxSound4, goodsClick, boxDestory, koVaNiButtonClick, characterMove,
        characterAttack;

    /// Loads every named clip that is not set yet from "Audio/<name>".
    void LoadNamedClips();
    /// The named clip of that name, or null.
    std::shared_ptr<AudioClip> ClipNamed(const std::string& name) const;

    /// Plays `audioClip` on the music source, looping, from its start; ends the playlist.
    void PlayBGM(std::shared_ptr<AudioClip> audioClip);
    /// Plays a random track of `bgms` once and schedules the next after its length.
    void PlayRandomBGM();
    /// The playlist's next step.
    void NextBGM() { PlayRandomBGM(); }
    /// Plays a clip once on the sound-effect source, over whatever it plays.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotSound);
    /// Plays a clip once at a world point through a pooled emitter.
    void PlayOneShot(std::shared_ptr<AudioClip> audioClip, Vector3 point, float volume,
                     float range);
    /// Flips the effects switch and stores it (no forced save).
    void SoundMute();
    /// Flips the music switch and stores it (no forced save).
    void MusicMute();

    /// Whether a playlist step is scheduled.
    bool playlistRunning() const { return static_cast<bool>(_nextTrack); }

protected:
    void SingletonAwake() override;

private:
    void CancelPlaylist();

    TweenRef _nextTrack;  // the pending NextBGM call of the playlist
};
