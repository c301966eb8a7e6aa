// MusicManager: the global sound switch (see MusicManager.h).
#include "shell/MusicManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"

void MusicManager::setMusic(int num) {
    Prefs::SetInt("music", num);
}

void MusicManager::Awake() {
    if (!Prefs::HasKey("music")) Prefs::SetInt("music", 1);
}

void MusicManager::Update() {
    const int music = Prefs::GetInt("music", 0);
    if (music != 0 && music != 1) return;
    const bool on = music == 1;
    AudioListener::volume = on ? 1.0f : 0.0f;
    if (music_on) music_on->SetActive(on);
    if (music_off) music_off->SetActive(!on);
}
