// The mining game's two sound components: ButtonSound (a click through the shell's audio
// manager on every press of its button) and AudioController (music and effects by clip name
// from "KovaniWorld/Sounds/", following ConfigModel's two volumes).
//
// AudioController keeps a pool of effect players that grows to the largest number of effects
// that ever sounded at once; a player that has finished is reused. Nothing in the game starts
// music through it (the shell's game music plays in the mining scene); its play operations
// are there for scene elements to call.
//
// Depends on: audio (AudioSource, AudioClip), container (ConfigModel), engine templates,
// shell AudioManager.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"

class AudioSource;

namespace KovaniWorld {

class ConfigModel;

class ButtonSound final : public Component {
protected:
    void Awake() override;
};

// One per scene: it belongs to the mining scene and goes with it.
class AudioController final : public Singleton<AudioController, /*Persistent=*/false> {
public:
    static constexpr const char* AUDIO_PATH = "KovaniWorld/Sounds/";
    static constexpr const char* TEMPLATE_PATH = "KovaniWorld/Controller/AudioController";
    static constexpr const char* OBJECT_NAME = "AudioController";

    /// The music player (set by the template: an AudioSource on the same object).
    Ref<AudioSource> bgmAS;
    /// Effect players, made on demand and never removed.
    std::vector<Ref<AudioSource>> seAudioSourcePool;

    /// Makes the controller from its template (a bare one, logged, without the template).
    static void CreateInstance();
    /// Plays "KovaniWorld/Sounds/" + name as music unless the music volume is 0.
    void PlayBgm(const std::string& audioName);
    /// Plays the music player's clip unless the music volume is 0.
    void PlayBgm();
    /// Plays "KovaniWorld/Sounds/" + name on a free effect player unless the effects volume is 0.
    void PlaySe(const std::string& audioName);

protected:
    void SingletonAwake() override;

private:
    void SetBgmVolume(float v);
    void SetSeVolume(float v);
    AudioSource& FreeSePlayer();

    ConfigModel* m_ConfigModel = nullptr;
};

}  // namespace KovaniWorld
