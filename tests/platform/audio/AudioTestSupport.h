// AudioTest: the engine fixture with the silent back end installed fresh for each test.
#pragma once

#include "SoundBytes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Install(Audio::Backend::Silent);
    }

    /// A clip of silence that lasts `seconds`, built from a real WAV file.
    static std::shared_ptr<AudioClip> Silence(std::string name, double seconds) {
        return AudioClip::FromBytes(std::move(name), sound_bytes::MakeWav({.seconds = seconds}));
    }

    /// An object named `name` with a source playing nothing yet.
    static AudioSource& MakeSource(std::string name, std::shared_ptr<AudioClip> clip = nullptr) {
        auto& source = GameObject::Create(std::move(name)).AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }

    static const PlayRecord& LastRecord() { return Audio::SilentRecords().back(); }
};
