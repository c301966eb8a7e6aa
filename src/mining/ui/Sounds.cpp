// ButtonSound and AudioController (see Sounds.h).
#include "mining/ui/Sounds.h"

#include "mining/container/KovaniApp.h"
#include "mining/model/ConfigModel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "shell/AudioManager.h"

namespace KovaniWorld {

// Turns button presses and calls from the scene into sound. A press goes to the shell's audio
// manager, looked up each time, and is silent without one. Music and effects go through
// AudioController, which checks ConfigModel's volumes at each play call and follows later changes
// through the handlers set up in SingletonAwake. A volume of 0 stops what is sounding and blocks
// new plays.
void ButtonSound::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    button->onClick.AddListener(*this, [] {
        if (AudioManager* audio = AudioManager::Find())
            audio->PlayOneShot(audio->koVaNiButtonClick);
    });
}

void AudioController::CreateInstance() {
    if (GameObject* object = Instantiate(TEMPLATE_PATH)) {
        object->name = OBJECT_NAME;
        return;
    }
    Log::Warning(std::string("KovaniWorld: no template ") + TEMPLATE_PATH +
                 "; a bare audio controller is made");
    GameObject& object = GameObject::Create(OBJECT_NAME);
    // The source is added before the controller, because SingletonAwake takes bgmAS from the same
    // object.
    object.AddComponent<AudioSource>();
    object.AddComponent<AudioController>();
}

void AudioController::SingletonAwake() {
    if (!bgmAS) bgmAS = GetComponent<AudioSource>();
    m_ConfigModel = KovaniApp::Interface().GetModel<ConfigModel>();
    if (!m_ConfigModel) return;
    if (bgmAS) bgmAS->volume = m_ConfigModel->bgmVolume.Value() != 0 ? 1.0f : 0.0f;
    Ref<AudioController> self(this);
    m_ConfigModel->bgmVolume
        .Register([self](float v) {
            if (self) self->SetBgmVolume(v);
        })
        .UnregisterWhenDestroyed(*this);
    m_ConfigModel->seVolume
        .Register([self](float v) {
            if (self) self->SetSeVolume(v);
        })
        .UnregisterWhenDestroyed(*this);
}

void AudioController::SetBgmVolume(float v) {
    AudioSource* music = bgmAS.get();
    if (!music) return;
    music->volume = v;
    // Raising the volume again does not restart the music; that takes another PlayBgm call.
    if (v == 0) music->Stop();
}

void AudioController::SetSeVolume(float v) {
    for (const Ref<AudioSource>& player : seAudioSourcePool) {
        if (!player) continue;
        player->volume = v;
        if (v == 0) player->Stop();
    }
}

void AudioController::PlayBgm(const std::string& audioName) {
    // A muted request is dropped before the clip is set, so a later PlayBgm() plays the earlier
    // clip and not this one.
    if (!m_ConfigModel || m_ConfigModel->bgmVolume.Value() == 0 || !bgmAS) return;
    bgmAS->clip = Resources::Load<AudioClip>(AUDIO_PATH + audioName);
    bgmAS->Play();
}

void AudioController::PlayBgm() {
    if (!m_ConfigModel || m_ConfigModel->bgmVolume.Value() == 0 || !bgmAS) return;
    bgmAS->Play();
}

void AudioController::PlaySe(const std::string& audioName) {
    if (!m_ConfigModel || m_ConfigModel->seVolume.Value() == 0) return;
    AudioSource& player = FreeSePlayer();
    player.clip = Resources::Load<AudioClip>(AUDIO_PATH + audioName);
    player.Play();
}

AudioSource& AudioController::FreeSePlayer() {
    // With two pooled players both busy, a third effect adds a third player; once any of them
    // ends, it is reused.
    for (const Ref<AudioSource>& player : seAudioSourcePool) {
        if (player && !player->isPlaying()) return *player;
    }
    auto& added = gameObject().AddComponent<AudioSource>();
    // SetSeVolume only reaches players already in the pool, so a new one must read the current
    // volume itself.
    added.volume = m_ConfigModel ? m_ConfigModel->seVolume.Value() : 1.0f;
    added.Stop();
    seAudioSourcePool.push_back(&added);
    return added;
}

}  // namespace KovaniWorld
