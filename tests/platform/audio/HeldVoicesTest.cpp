// The mixer opening after the first frame: voices asked for before it opens are held and start
// when it does, in order, with the volumes and pauses of that moment; a stop cancels one; a
// device that cannot open leaves the game silent with its log line. Music clips are decoded on
// a thread of their own into the same sound.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClipData.h"
#include "platform/audio/MixerBackend.h"
#include "support/ScratchDir.h"

namespace {

/// The mixer on the dummy driver with a device that opens only when the test lets it.
class HeldVoices : public MixerAudioTest {
protected:
    void SetUp() override {
        MixerAudioTest::SetUp();
        MixerBackend::SetDeviceAttemptForTests([this](std::string& error) {
            while (!_release)
                SDL_Delay(1);
            const bool ok = _opens && MixerBackend::OpenDevice(error);
            if (!_opens) error = "no device";
            _attempts++;
            return ok;
        });
    }
    void TearDown() override {
        _release = true;
        MixerAudioTest::TearDown();
        MixerBackend::SetDeviceAttemptForTests({});
    }

    /// Lets the device open (or fail, with `opens` false) and runs the frame that sees it.
    void OpenTheDevice(bool opens = true) {
        _opens = opens;
        _release = true;
        // The first attempt runs on a thread; waiting for it is not timed, only bounded.
        for (int i = 0; i < 20000 && _attempts == 0; ++i)
            SDL_Delay(1);
        ASSERT_GT(_attempts.load(), 0) << "the device attempt never ran";
        Step();
        EXPECT_FALSE(Audio::opening());
    }

    /// The clip a mixer channel plays now, or null.
    static const AudioClip* ClipOn(int channel, std::initializer_list<const AudioClip*> clips) {
        if (!Mix_Playing(channel)) return nullptr;
        for (const AudioClip* clip : clips) {
            if (Mix_GetChunk(channel) == clip->data().chunk) return clip;
        }
        return nullptr;
    }

    std::atomic<bool> _release = false;
    std::atomic<bool> _opens = true;
    std::atomic<int> _attempts = 0;
};

TEST_F(HeldVoices, TheDeviceOpensAfterTheFirstFrameAndHeldStartsPlayInOrder) {
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer, Audio::Opening::AfterFirstFrame),
              Audio::Backend::Mixer);
    auto theme = Tone("Theme", 2.0);
    auto click = Tone("Click", 0.5);
    auto coin = Tone("Coin", 0.5);
    AudioSource& music = MakeSource("music", theme);
    music.loop = true;
    music.volume = 0.5f;
    AudioSource& sound = MakeSource("sound");
    music.Play();
    sound.PlayOneShot(click);
    sound.PlayOneShot(coin, 0.5f);
    EXPECT_TRUE(Audio::opening());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "nothing opens before a frame";
    EXPECT_EQ(Audio::SilentRecords().size(), 3u) << "what is asked for is recorded at once";

    Step();  // the first frame: the device starts opening and is held shut here
    AudioListener::volume = 0.5f;
    Step();
    EXPECT_TRUE(Audio::opening());
    OpenTheDevice();

    ASSERT_EQ(Audio::driver(), "dummy");
    EXPECT_EQ(Mix_Playing(-1), 3);
    const std::initializer_list<const AudioClip*> all{theme.get(), click.get(), coin.get()};
    EXPECT_EQ(ClipOn(0, all), theme.get());
    EXPECT_EQ(ClipOn(1, all), click.get());
    EXPECT_EQ(ClipOn(2, all), coin.get());
    EXPECT_EQ(Mix_Volume(0, -1), ToMix(0.5f * 0.5f)) << "volumes of the moment it opened";
    EXPECT_EQ(Mix_Volume(1, -1), ToMix(0.5f));
    EXPECT_EQ(Mix_Volume(2, -1), ToMix(0.25f));
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(HeldVoices, WhatHappensToTheMusicBeforeTheOpenIsWhatPlaysAfterIt) {
    const struct {
        const char* what;
        std::function<void(AudioSource& music, std::shared_ptr<AudioClip> other)> before;
        const char* playing;  // the clip heard once the device is open, "" for none
        bool paused;
    } cases[] = {
        {"stopped", [](AudioSource& m, auto) { m.Stop(); }, "", false},
        {"switched off", [](AudioSource& m, auto) { m.SetEnabled(false); }, "", false},
        {"switched off and on",
         [](AudioSource& m, auto) {
             m.SetEnabled(false);
             m.SetEnabled(true);
         },
         "Theme", false},
        {"asked for twice", [](AudioSource& m, auto) { m.Play(); }, "Theme", false},
        {"another track",
         [](AudioSource& m, auto other) {
             m.clip = other;
             m.Play();
         },
         "Other", false},
        {"paused", [](AudioSource& m, auto) { m.Pause(); }, "Theme", true},
        {"paused and resumed",
         [](AudioSource& m, auto) {
             m.Pause();
             m.UnPause();
         },
         "Theme", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Audio::Install(Audio::Backend::Mixer, Audio::Opening::AfterFirstFrame),
                  Audio::Backend::Mixer);
        _release = false;
        _attempts = 0;
        auto theme = Tone("Theme", 2.0);
        auto other = Tone("Other", 2.0);
        AudioSource& music = MakeSource("music", theme);
        music.loop = true;
        music.Play();
        Step();
        c.before(music, other);
        OpenTheDevice();
        const int expected = *c.playing ? 1 : 0;
        EXPECT_EQ(Mix_Playing(-1), expected) << "one track at most";
        if (expected) {
            const AudioClip* heard = ClipOn(0, {theme.get(), other.get()});
            ASSERT_NE(heard, nullptr);
            EXPECT_EQ(heard->name, c.playing);
            EXPECT_EQ(Mix_Paused(0), c.paused ? 1 : 0);
        }
        Destroy(&music.gameObject());
        Step();
    }
}

TEST_F(HeldVoices, ASoundAskedForLongBeforeTheOpenIsDroppedAndTheMusicStartsFromItsStart) {
    Audio::Install(Audio::Backend::Mixer, Audio::Opening::AfterFirstFrame);
    auto theme = Tone("Theme", 2.0);
    auto track = Tone("Track", MixerBackend::TRACK_SECONDS + 1);
    auto early = Tone("Early", 2.0);
    auto recent = Tone("Recent", 2.0);
    AudioSource& music = MakeSource("music", theme);
    music.loop = true;
    AudioSource& radio = MakeSource("radio", track);  // a track played once
    AudioSource& sound = MakeSource("sound");
    music.Play();
    radio.Play();
    sound.PlayOneShot(early);
    AdvanceSeconds(1.0);  // the device is slow to open
    sound.PlayOneShot(recent);
    AdvanceSeconds(MixerBackend::MAX_LATE_SECONDS / 2);
    OpenTheDevice();

    const std::initializer_list<const AudioClip*> all{theme.get(), track.get(), early.get(),
                                                      recent.get()};
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(ClipOn(0, all), theme.get());
    EXPECT_EQ(ClipOn(1, all), track.get());
    EXPECT_EQ(ClipOn(2, all), recent.get());
}

TEST_F(HeldVoices, ADeviceThatCannotOpenLeavesTheGameSilentWithItsLogLine) {
    LogCapture log;
    Audio::Install(Audio::Backend::Mixer, Audio::Opening::AfterFirstFrame);
    AudioSource& music = MakeSource("music", Tone("Theme", 2.0));
    music.loop = true;
    music.Play();
    Step();
    OpenTheDevice(/*opens=*/false);

    EXPECT_EQ(log.Count("Audio: cannot open a sound device (no device; dummy driver: no device); "
                        "sound is off"),
              1);
    EXPECT_EQ(Audio::active(), Audio::Backend::Silent);
    EXPECT_EQ(Audio::driver(), "");
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no device is left open";
    EXPECT_TRUE(music.isPlaying()) << "the game goes on as with sound";
    MakeSource("sound").PlayOneShot(Tone("Click", 0.2));
    Step(3);
    EXPECT_EQ(LastRecord().clip, "Click");
    EXPECT_EQ(log.Count("Audio: cannot open a sound device"), 1);
}

using BackgroundDecode = MixerAudioTest;

TEST_F(BackgroundDecode, ALongWavIsReadAndDecodedOnAThreadIntoTheSameSoundAsInPlace) {
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    const ScratchDir dir("trio_audio_decode_test");
    ASSERT_FALSE(dir.Path().empty());
    const auto bytes = sound_bytes::MakeWav({.seconds = 13.0, .rate = 44100, .tone = true});
    ASSERT_GE(bytes.size(), MixerBackend::BACKGROUND_DECODE_BYTES);
    sound_bytes::WriteFile(dir.File("Theme.wav"), bytes);
    sound_bytes::WriteFile(dir.File("Gone.wav"), bytes);
    auto theme = AudioClip::FromFile(dir.File("Theme.wav"));
    auto gone = AudioClip::FromFile(dir.File("Gone.wav"));
    ASSERT_TRUE(theme && gone);
    std::filesystem::remove(dir.File("Gone.wav"));
    LogCapture log;

    AudioSource& music = MakeSource("music", theme);
    music.loop = true;
    music.Play();
    music.Play();  // asked for again while it decodes: still one track
    MakeSource("ambience", gone).Play();
    EXPECT_EQ(Mix_Playing(-1), 0) << "held while they decode";
    // Waiting for the decoding threads is bounded, not timed.
    for (int i = 0; i < 20000 && !(Mix_Playing(-1) == 1 && log.Contains("'Gone'")); ++i) {
        SDL_Delay(1);
        Step();
    }
    ASSERT_EQ(Mix_Playing(-1), 1);
    ASSERT_EQ(Mix_GetChunk(0), theme->data().chunk);
    EXPECT_EQ(log.Count("Audio: cannot decode clip 'Gone'"), 1) << "a vanished file is silent";

    Mix_Chunk* inPlace = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(inPlace, nullptr);
    const Mix_Chunk* decoded = theme->data().chunk;
    ASSERT_EQ(decoded->alen, inPlace->alen);
    EXPECT_EQ(std::memcmp(decoded->abuf, inPlace->abuf, inPlace->alen), 0);
    Mix_FreeChunk(inPlace);
}

// SDL_mixer holds the device's lock while it decodes anything but a WAV, so a long OGG
// decoded on a thread would stall the game's mixer calls all the same: the play decodes it.
TEST_F(BackgroundDecode, ALongOggIsDecodedByItsPlayInPlace) {
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    auto bytes = sound_bytes::MakeOgg(sound_bytes::VorbisIdHeader(44100, 1), 44100 * 60);
    bytes.resize(MixerBackend::BACKGROUND_DECODE_BYTES + 1);  // no sound pages: it cannot decode
    const auto theme = AudioClip::FromBytes("Theme", bytes);
    ASSERT_NE(theme, nullptr);
    ASSERT_FALSE(theme->data().decodesWithoutTheDeviceLock());
    LogCapture log;
    MakeSource("music", theme).Play();
    EXPECT_EQ(log.Count("Audio: cannot decode clip 'Theme'"), 1) << "decoded by the play itself";
}

}  // namespace
