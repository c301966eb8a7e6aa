// GameSettings: the shared settings over the store (see GameSettings.h).
//
// Values are read from the store on every question, checked against their range each time, so
// a setting is never out of step with its key; only Load logs what it had to replace.
#include "shell/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"

namespace GameSettings {

namespace {

// Keeps the shared settings in the store and passes their changes on. Getters read the store and
// replace unusable values with defaults, while setters save first and then apply, because the
// applying step reads the values back through the getters. Load reports bad values and applies the
// text size without rewriting anything. The only state in memory is the list of audio listeners
// and the single full-screen callback, both reached through L().
struct Listeners {
    std::vector<std::pair<int, std::function<void(float, float)>>> audio;
    int nextId = 0;
    std::function<void(bool)> fullscreen;
};

Listeners& L() {
    static Listeners listeners;
    return listeners;
}

// Both ends are allowed; NaN and the infinities are not.
bool IsVolume(float v) {
    return std::isfinite(v) && v >= 0 && v <= 1;
}

bool IsFlag(int32_t v) {
    return v == 0 || v == 1;
}

bool IsTextSize(int32_t v) {
    return std::find(std::begin(TEXT_SIZES), std::end(TEXT_SIZES), v) != std::end(TEXT_SIZES);
}

// A bad value becomes full volume, not the nearest end: a stored -0.5 reads as 1.
float Volume(const char* key) {
    const float v = Prefs::GetFloat(key, 1);
    return IsVolume(v) ? v : 1;
}

// A stored 7 gives the fallback, not true.
bool Flag(const char* key, bool fallback) {
    const int32_t v = Prefs::GetInt(key, fallback ? 1 : 0);
    return IsFlag(v) ? v == 1 : fallback;
}

void Write(const char* key, int32_t value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

void WriteFloat(const char* key, float value) {
    Prefs::SetFloat(key, value);
    Prefs::Save();
}

void Complain(const char* key, const std::string& value, const std::string& fallback) {
    Log::Warning(std::string("GameSettings: \"") + key + "\" holds " + value +
                 ", out of its range; using " + fallback);
}

// A missing key is normal for a setting never changed, so it gives no warning.
void CheckVolume(const char* key) {
    if (!Prefs::HasKey(key)) return;
    const float v = Prefs::GetFloat(key, 1);
    if (!IsVolume(v)) Complain(key, Prefs::GetText(key).value_or("?"), "1");
}

// Checks the stored type as well as the value, so a key holding something other than an int is
// reported whatever GetInt makes of it.
void CheckInt(const char* key, bool (*valid)(int32_t), const char* fallback) {
    if (!Prefs::HasKey(key)) return;
    const auto found = Prefs::Find(key);
    const bool isInt = found && std::holds_alternative<int32_t>(*found);
    if (!isInt || !valid(Prefs::GetInt(key, 0)))
        Complain(key, Prefs::GetText(key).value_or("?"), fallback);
}

bool IsWindowSide(int32_t v, int32_t minimum) {
    return v >= minimum && v <= MAX_WINDOW_SIDE;
}

// A size of 125 becomes a scale of 1.25.
void ApplyTextSize() {
    Text::SetSizeScale(static_cast<float>(textSize()) / 100.0f);
}

}  // namespace

void Load() {
    CheckVolume(MUSIC_VOLUME_KEY);
    CheckVolume(EFFECTS_VOLUME_KEY);
    CheckInt(SOUND_MUTE_KEY, IsFlag, "0 (not muted)");
    CheckInt(TEXT_SIZE_KEY, IsTextSize, "100");
    CheckInt(REDUCE_MOTION_KEY, IsFlag, "0 (off)");
    CheckInt(FULLSCREEN_KEY, IsFlag, "0 (a window)");
    const bool hasWindow = Prefs::HasKey(WINDOW_WIDTH_KEY) || Prefs::HasKey(WINDOW_HEIGHT_KEY);
    // windowSize answers width 0 for any unusable pair, so one side stored without the other is
    // reported too.
    if (hasWindow && windowSize().width == 0)
        Complain(WINDOW_WIDTH_KEY,
                 Prefs::GetText(WINDOW_WIDTH_KEY).value_or("-") + "x" +
                     Prefs::GetText(WINDOW_HEIGHT_KEY).value_or("-"),
                 "the default window");
    ApplyTextSize();
}

float musicVolume() {
    return Volume(MUSIC_VOLUME_KEY);
}

// An argument out of range goes to the nearest end, unlike a bad stored value: 1.4 is saved as 1
// and -0.2 as 0.
void SetMusicVolume(float volume) {
    WriteFloat(MUSIC_VOLUME_KEY, IsVolume(volume) ? volume : std::clamp(volume, 0.0f, 1.0f));
    ApplyAudio();
}

float effectsVolume() {
    return Volume(EFFECTS_VOLUME_KEY);
}

void SetEffectsVolume(float volume) {
    WriteFloat(EFFECTS_VOLUME_KEY, IsVolume(volume) ? volume : std::clamp(volume, 0.0f, 1.0f));
    ApplyAudio();
}

bool musicOn() {
    // Any value but 0 counts as on, and so does a missing key, which is why this does not go
    // through Flag.
    return Prefs::GetInt(MUSIC_SWITCH_KEY, 1) != 0;
}

void SetMusicOn(bool on) {
    Write(MUSIC_SWITCH_KEY, on ? 1 : 0);
    ApplyAudio();
}

bool effectsMuted() {
    return Flag(SOUND_MUTE_KEY, false);
}

void SetEffectsMuted(bool muted) {
    Write(SOUND_MUTE_KEY, muted ? 1 : 0);
    // The manager holds a mute flag of its own, which must follow the stored one.
    if (AudioManager* audio = AudioManager::Find()) audio->soundMute = muted;
    ApplyAudio();
}

// Switching off leaves the stored volume alone, so switching on again brings the old level back.
float musicLevel() {
    return musicOn() ? musicVolume() : 0.0f;
}

float effectsLevel() {
    return effectsMuted() ? 0.0f : effectsVolume();
}

int32_t textSize() {
    const int32_t v = Prefs::GetInt(TEXT_SIZE_KEY, 100);
    return IsTextSize(v) ? v : 100;
}

bool SetTextSize(int32_t percent) {
    // Refused, not rounded: 130 returns false and the stored size stays.
    if (!IsTextSize(percent)) {
        Log::Warning("GameSettings: no text size of " + std::to_string(percent) + " %");
        return false;
    }
    Write(TEXT_SIZE_KEY, percent);
    ApplyTextSize();
    return true;
}

bool reduceMotion() {
    return Flag(REDUCE_MOTION_KEY, false);
}

void SetReduceMotion(bool reduce) {
    Write(REDUCE_MOTION_KEY, reduce ? 1 : 0);
}

bool fullscreen() {
    return Flag(FULLSCREEN_KEY, false);
}

void SetFullscreen(bool on) {
    Write(FULLSCREEN_KEY, on ? 1 : 0);
    // The choice is saved even when nobody listens.
    if (L().fullscreen) L().fullscreen(on);
}

WindowSize windowSize() {
    const int32_t w = Prefs::GetInt(WINDOW_WIDTH_KEY, 0);
    const int32_t h = Prefs::GetInt(WINDOW_HEIGHT_KEY, 0);
    // Both sides must fit or neither is used: 1280 x 200 gives 0 x 0, since 200 is under the
    // minimum height.
    if (!IsWindowSide(w, MIN_WINDOW_WIDTH) || !IsWindowSide(h, MIN_WINDOW_HEIGHT)) return {};
    return {w, h};
}

void RememberWindowSize(int32_t width, int32_t height) {
    // An unusable size leaves the last good one remembered.
    if (!IsWindowSide(width, MIN_WINDOW_WIDTH) || !IsWindowSide(height, MIN_WINDOW_HEIGHT)) return;
    // Repeated reports of the same size cost no save.
    if (windowSize().width == width && windowSize().height == height) return;
    Prefs::SetInt(WINDOW_WIDTH_KEY, width);
    Prefs::SetInt(WINDOW_HEIGHT_KEY, height);
    Prefs::Save();
}

void ApplyAudio() {
    // Both levels are read once, so the sources and all listeners get the same pair.
    const float music = musicLevel();
    const float effects = effectsLevel();
    if (AudioManager* audio = AudioManager::Find()) {
        if (audio->music) audio->music->volume = music;
        if (audio->sound) audio->sound->volume = effects;
    }
    const auto listeners = L().audio;  // a copy: a listener may remove itself
    // The copy also means that a listener removed by an earlier one in this pass is still called
    // this time.
    for (const auto& [id, listener] : listeners)
        listener(music, effects);
}

int AddAudioListener(std::function<void(float music, float effects)> listener) {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    const int id = ++L().nextId;
    L().audio.emplace_back(id, std::move(listener));
    return id;
}

void RemoveAudioListener(int id) {
    std::erase_if(L().audio, [id](const auto& entry) { return entry.first == id; });
}

// There is one slot: a new listener replaces the old, and an empty function makes
// fullscreenAvailable false. The listener is not called with the current setting here.
void SetFullscreenListener(std::function<void(bool on)> listener) {
    L().fullscreen = std::move(listener);
}

bool fullscreenAvailable() {
    return static_cast<bool>(L().fullscreen);
}

}  // namespace GameSettings
