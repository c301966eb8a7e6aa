// Audio: back end choice, the registry of sources, the end-of-frame hook and the record of
// what was heard (see Audio.h).
#include "platform/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"
#include "platform/audio/SilentBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentBackend>();
    MixerBackend* mixer = nullptr;  // the installed back end when it is the mixer
    std::vector<AudioSource*> sources;
    std::vector<PlayRecord> records;
    std::set<std::string, std::less<>> names;  // every name a record has held
    bool hookAdded = false;
};

AudioState& State() {
    // Never destroyed on purpose: sources still alive during static destruction at exit
    // unregister themselves here, whatever the order the statics die in.
    static AudioState* state = new AudioState();
    return *state;
}

}  // namespace

Audio::Backend Audio::Install(Backend backend, Opening opening) {
    EnsureHook();
    Resources::RegisterLoader<AudioClip>(
        {".wav", ".ogg"},
        [](const std::string& file, const std::string&) { return AudioClip::FromFile(file); });
    StopEverything();
    AudioState& s = State();
#ifdef __EMSCRIPTEN__
    opening = Opening::Now;  // no threads, and the page's sound waits for a touch anyway
#endif
    if (backend == Backend::Mixer) {
        auto mixer = std::make_unique<MixerBackend>();
        if (opening == Opening::AfterFirstFrame) {
            mixer->OpenAfterFirstFrame();
        } else if (!mixer->Open()) {
            mixer.reset();
        }
        if (mixer) {
            s.mixer = mixer.get();
            s.backend = std::move(mixer);
        }
    }
    s.records.clear();
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    return active();
}

void Audio::Shutdown() {
    StopEverything();
}

void Audio::StopEverything() {
    AudioState& s = State();
    s.backend->StopAll();
    for (AudioSource* source : s.sources)
        source->ForgetVoices();
    s.mixer = nullptr;
    s.backend = std::make_unique<SilentBackend>();  // the old back end closes here
}

Audio::Backend Audio::active() {
    return State().mixer ? Backend::Mixer : Backend::Silent;
}

bool Audio::opening() {
    return State().mixer && State().mixer->opening();
}

std::string Audio::driver() {
    return State().mixer ? State().mixer->driver() : "";
}

const std::vector<PlayRecord>& Audio::SilentRecords() {
    return State().records;
}

void Audio::ClearRecords() {
    State().records.clear();
}

AudioBackend& Audio::backend() {
    return *State().backend;
}

void Audio::Register(AudioSource& source) {
    EnsureHook();
    State().sources.push_back(&source);
}

void Audio::Unregister(AudioSource& source) {
    std::erase(State().sources, &source);
}

namespace {

/// The run's one copy of `name`: records point at it, so they outlive the clip and the object.
std::string_view Intern(std::set<std::string, std::less<>>& names, std::string_view name) {
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

}  // namespace

void Audio::Record(PlayRecord record) {
    AudioState& s = State();
    record.clip = Intern(s.names, record.clip);
    record.sourceObject = Intern(s.names, record.sourceObject);
    auto& records = s.records;
    // A long windowed run must not grow without end; the oldest plays matter least.
    if (records.size() >= MAX_RECORDS) records.erase(records.begin());
    records.push_back(std::move(record));
}

void Audio::EnsureHook() {
    AudioState& s = State();
    if (s.hookAdded) return;
    s.hookAdded = true;
    // Engine::Shutdown destroys objects, not hooks, so one hook serves the whole process.
    Engine::AddHook(FramePhase::AfterFrame, [] { TickSources(); });
}

void Audio::TickSources() {
    AudioState& s = State();
    s.backend->Poll();
    if (s.mixer && s.mixer->failed()) {
        // Logged by the mixer; the sources' voices go on silently on their own clocks.
        s.mixer = nullptr;
        s.backend = std::make_unique<SilentBackend>();
    }
    const double now = Time::unscaledTimeAsDouble();
    for (AudioSource* source : s.sources)
        source->Tick(now);
}
