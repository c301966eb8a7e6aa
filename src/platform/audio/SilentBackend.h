// SilentBackend: the headless twin of the mixer; it plays nothing.
//
// It hands out handles so sources behave exactly as with sound (their clocks, isPlaying,
// the end of clips). What was "heard" is recorded by Audio for every back end
// (Audio::SilentRecords), so tests and the automation driver can check it.
#pragma once

#include "platform/audio/AudioBackend.h"

class SilentBackend : public AudioBackend {
public:
    VoiceHandle Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceHandle) override {}
    void SetVolume(VoiceHandle, float) override {}
    void SetPaused(VoiceHandle, bool) override {}
    void StopAll() override {}

private:
    VoiceHandle _next = 0;
};
