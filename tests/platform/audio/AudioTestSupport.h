// AudioTest: the engine fixture with the silent back end installed fresh for each test;
// MixerAudioTest: the same for tests of the SDL2_mixer back end on the dummy driver.
#pragma once

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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

/// The mixer back end's tests: SDL's dummy driver (no sound card needed), closed after each.
class MixerAudioTest : public AudioTest {
protected:
    void SetUp() override {
#ifdef __EMSCRIPTEN__
        GTEST_SKIP() << "tests of the browser build run under node, which has no audio device";
#endif
        AudioTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        Audio::Shutdown();
        AudioTest::TearDown();
    }

    static std::shared_ptr<AudioClip> Tone(std::string name, double seconds) {
        return AudioClip::FromBytes(
            std::move(name),
            sound_bytes::MakeWav({.seconds = seconds, .rate = 22050, .tone = true}));
    }

    /// A 0..1 volume as SDL_mixer keeps it.
    static int ToMix(float volume) {
        return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    }
};
