// MusicManager: the menu's global sound switch, driven by the store key "music".
//
// When it is created it writes "music" = 1 if the key is absent. Every frame it reads the key:
// 1 lets the music play at its volume and shows `music_on`; 0 silences the music (effects keep
// their own volume and mute, see GameSettings) and shows `music_off`; any other value changes
// nothing, but the switch starts showing the one button that matches the sound as it is
// (never both). setMusic is for the switch's buttons.
//
// Depends on: engine, store Prefs, shell GameSettings.
#pragma once

#include "platform/engine/Component.h"

class MusicManager : public Component {
public:
    Ref<GameObject> music_on;   // shown while sound is on
    Ref<GameObject> music_off;  // shown while sound is off

    /// Writes "music" = num (no explicit save: the store saves it in its own time).
    void setMusic(int num);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int _applied = -1;  // the switch value last pushed into the music's level
};
