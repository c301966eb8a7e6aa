// MusicManager: the global sound switch (see MusicManager.h).
#include "shell/MusicManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "shell/GameSettings.h"

void MusicManager::setMusic(int num) {
    Prefs::SetInt("music", num);
}

void MusicManager::Awake() {
    if (!Prefs::HasKey("music")) Prefs::SetInt("music", 1);
}

void MusicManager::Start() {
    // A stored value other than 0 or 1 changes nothing each frame; the switch still starts
    // showing one button, the one that matches the sound as it is.
    const int music = Prefs::GetInt("music", 0);
    if (music == 0 || music == 1) return;
    Log::Warning("MusicManager: \"music\" holds " + std::to_string(music) +
                 ", neither on nor off; the switch shows the sound as it is");
    const bool on = GameSettings::musicOn();
    if (music_on) music_on->SetActive(on);
    if (music_off) music_off->SetActive(!on);
}

void MusicManager::Update() {
    const int music = Prefs::GetInt("music", 0);
    if (music != 0 && music != 1) return;
    const bool on = music == 1;
    if (music != _applied) {
        _applied = music;
        GameSettings::ApplyAudio();  // the music follows the switch; effects keep their own
    }
    if (music_on) music_on->SetActive(on);
    if (music_off) music_off->SetActive(!on);
}
