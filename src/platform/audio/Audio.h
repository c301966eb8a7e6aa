// Audio: installs the sound back end and keeps the record of what was heard.
//
// The program calls Audio::Install(Audio::Backend::Mixer, Audio::Opening::AfterFirstFrame)
// once at start-up and Audio::Shutdown() before it quits; tests and headless runs install
// Backend::Silent. Opening after the first frame keeps the sound device (slow to open on
// some machines) off the way to the first picture: what is played meanwhile is held and
// starts when the device is there (MixerBackend.h says how). The browser build opens at
// once, as it always has: it has no thread to open on, and the page's sound waits for the
// player's first touch anyway. Until
// Install runs, sources play on the silent back end. Install also registers the clip loader
// (".wav", ".ogg") with Resources and, once per process, the end-of-frame hook that ends
// clips and applies volumes; the hook survives Engine::Shutdown/Init.
// Every voice that starts leaves a PlayRecord, whatever the back end, so tests and the
// automation driver can check what was heard.
// Between tests a fixture calls Audio::Install(Audio::Backend::Silent) in SetUp: it stops
// every voice, clears the records and resets AudioListener::volume and ::pause.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One voice that started: what, from which object, how loud and when. The names are kept
/// once each for the whole run (a voice that starts copies no string).
struct PlayRecord {
    std::string_view clip;          // the clip's name
    std::string_view sourceObject;  // the name of the source's GameObject
    float volume = 0;               // heard volume as it started, 0..1
    bool loop = false;
    bool oneShot = false;  // PlayOneShot rather than Play
    double realTime = 0;   // Time::unscaledTime when it started, seconds
};

class AudioSource;
class AudioBackend;

class Audio {
public:
    enum class Backend { Mixer, Silent };
    /// When the mixer opens its device: in Install, or after the first frame is shown.
    enum class Opening { Now, AfterFirstFrame };

    /// Installs a back end and starts fresh (see above); a mixer that cannot open any
    /// device leaves the silent back end in place (at once, or when its opening fails).
    /// Returns the back end now in use.
    static Backend Install(Backend backend, Opening opening = Opening::Now);
    /// Stops every voice and closes the sound device; the silent back end takes over.
    static void Shutdown();
    /// The back end in use (the mixer also while its device is still opening).
    static Backend active();
    /// True while the mixer's device is still to open after the first frame.
    static bool opening();
    /// The SDL audio driver of the mixer back end ("dummy", "alsa", ...), or "" when silent.
    static std::string driver();

    /// Every voice started since the last Install or ClearRecords, oldest first (the newest
    /// MAX_RECORDS are kept).
    static const std::vector<PlayRecord>& SilentRecords();
    static void ClearRecords();
    static constexpr size_t MAX_RECORDS = 10000;

private:
    friend class AudioSource;
    static AudioBackend& backend();
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static void Record(PlayRecord record);
    static void EnsureHook();
    static void TickSources();
    /// Stops every voice and puts the silent back end in place (closing the mixer).
    static void StopEverything();
};
