// SilentBackend: handles for voices that make no sound (see SilentBackend.h).
#include "platform/audio/SilentBackend.h"

VoiceHandle SilentBackend::Start(const std::shared_ptr<AudioClip>&, float, bool) {
    return ++_next;
}
