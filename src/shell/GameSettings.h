// GameSettings: the player's settings that every game shares — music and effects volumes with
// their mutes, the text size, reduced motion, full screen and the window's size.
//
// Each value lives in the key-value store under its own key and is written and saved the
// moment it changes; Load reads them all at start. A stored value outside its range (a
// volume of 3, a text size of 130 %, a flag of 7) is not used: its default is, and one
// warning names the key, the value and the default. The key stays as it was until the
// player changes that setting.
//
// The mutes are the switches older saves already hold: "music" (1 on, 0 off, the menu's
// music switch) and "soundMute" (1 muted). A "music" value that is neither is left to the
// menu's switch, which shows the sound as it is (the music then plays).
//
// The levels the games hear are musicLevel() and effectsLevel(): volume times not-muted.
// ApplyAudio pushes them into the shell's music and effect sources; listeners added with
// AddAudioListener (a game with sources of its own) hear every change.
//
// Depends on: store Prefs, engine Log, ui Text (the text size), shell AudioManager.
#pragma once

#include <cstdint>
#include <functional>

namespace GameSettings {

// Store keys.
inline constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";      // float 0..1
inline constexpr const char* EFFECTS_VOLUME_KEY = "effectsVolume";  // float 0..1
inline constexpr const char* MUSIC_SWITCH_KEY = "music";            // int 1 on, 0 off
inline constexpr const char* SOUND_MUTE_KEY = "soundMute";          // int 1 muted, 0 not
inline constexpr const char* TEXT_SIZE_KEY = "textSize";            // int percent: 100, 125, 150
inline constexpr const char* REDUCE_MOTION_KEY = "reduceMotion";    // int 0 or 1
inline constexpr const char* FULLSCREEN_KEY = "fullscreen";         // int 0 or 1
inline constexpr const char* WINDOW_WIDTH_KEY = "windowWidth";      // int, screen points
inline constexpr const char* WINDOW_HEIGHT_KEY = "windowHeight";    // int, screen points

/// The text sizes offered, percent of the designed size.
inline constexpr int32_t TEXT_SIZES[] = {100, 125, 150};
/// The smallest and largest window remembered, screen points.
inline constexpr int32_t MIN_WINDOW_WIDTH = 640, MIN_WINDOW_HEIGHT = 360;
inline constexpr int32_t MAX_WINDOW_SIDE = 16384;

/// Reads every setting from the store (out-of-range values give defaults, logged) and
/// applies the text size.
void Load();

float musicVolume();
void SetMusicVolume(float volume);  // clamped to 0..1
float effectsVolume();
void SetEffectsVolume(float volume);  // clamped to 0..1
bool musicOn();
void SetMusicOn(bool on);
bool effectsMuted();
void SetEffectsMuted(bool muted);
/// Music volume, 0 while the music switch is off.
float musicLevel();
/// Effects volume, 0 while effects are muted.
float effectsLevel();

int32_t textSize();
/// Takes one of TEXT_SIZES (anything else is refused, logged, and nothing changes).
bool SetTextSize(int32_t percent);
bool reduceMotion();
void SetReduceMotion(bool reduce);

bool fullscreen();
void SetFullscreen(bool on);
/// The remembered window size, screen points; width 0 when none is remembered.
struct WindowSize {
    int32_t width = 0, height = 0;
};
WindowSize windowSize();
/// Remembers the window's size (sizes outside the limits are not remembered).
void RememberWindowSize(int32_t width, int32_t height);

/// Pushes the levels into the shell's sources and tells the audio listeners.
void ApplyAudio();
/// `listener(musicLevel, effectsLevel)` runs on every change of a volume or a mute; answers
/// its id for RemoveAudioListener.
int AddAudioListener(std::function<void(float music, float effects)> listener);
void RemoveAudioListener(int id);
/// `listener(on)` runs when full screen is switched (the window follows it).
void SetFullscreenListener(std::function<void(bool on)> listener);
/// Whether something follows the full-screen switch (a desktop window; not a browser page).
bool fullscreenAvailable();

}  // namespace GameSettings
