// AudioListener: the registry of enabled listeners (see AudioListener.h).
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace {

// Enabled listeners in the order they were enabled; the first one is heard through.
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace

AudioListener* AudioListener::current() {
    return Listeners().empty() ? nullptr : Listeners().front();
}

void AudioListener::OnEnable() {
    Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

AudioListener::~AudioListener() {
    std::erase(Listeners(), this);
}
