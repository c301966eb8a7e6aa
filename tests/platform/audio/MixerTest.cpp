// The SDL2_mixer back end on the dummy driver: it opens, plays, follows volumes, grows its
// channels, and falls back to the dummy driver when the configured one cannot open.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "platform/audio/MixerBackend.h"

namespace {

using Mixer = MixerAudioTest;

// Every test installs the mixer back end, starts sources through the fixture, and compares what
// SDL_mixer reports with what Audio and the source report. The two may differ on purpose: a clip
// without sound is playing for its source yet takes no mixer channel. Mix_Playing(-1) counts the
// busy channels of the whole mixer, so the exact counts hold only while nothing else has been
// started.
TEST_F(Mixer, OpensOnTheDummyDriverAndPlaysAClip) {
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    EXPECT_EQ(Audio::driver(), "dummy");
    AudioSource& source = MakeSource("sound", Tone("Beep", 0.5));
    source.Play();
    Step(2);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(Audio::SilentRecords().size(), 1u) << "the mixer records what it plays too";
    EXPECT_EQ(LastRecord().clip, "Beep");
    source.Stop();
    // No frame runs between Stop and this check, so the call itself must free the channel.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Mixer, VolumesAreAppliedAfterEachFrame) {
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    AudioSource& source = MakeSource("music", Tone("Theme", 1.0));
    source.loop = true;
    source.volume = 0.5f;
    source.Play();
    // Play sets the channel's volume itself, before a frame has run: 0.5 of 128 is 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    AudioListener::volume = 0.5f;
    Step();
    // Source and listener volumes multiply: 0.5 * 0.5 * 128 = 32. The -1 asks for the volume
    // without changing it.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    AudioListener::volume = 0.0f;
    Step();
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(Mix_Playing(0), 1) << "a silent looping track goes on";
}

TEST_F(Mixer, ManyOneShotsAtOnceGetChannelsOfTheirOwn) {
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    auto hit = Tone("Hit", 1.0);
    AudioSource& source = MakeSource("sound");
    // Four more than the mixer starts with, so the last shots can sound only if channels are
    // added.
    const int shots = MixerBackend::START_CHANNELS + 4;
    for (int i = 0; i < shots; ++i)
        source.PlayOneShot(hit);
    EXPECT_EQ(Mix_Playing(-1), shots);
    EXPECT_GE(Mix_AllocateChannels(-1), shots);
}

TEST_F(Mixer, ClipWithoutSoundPlaysSilentlyOnTheMixer) {
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    AudioSource& source = MakeSource("sound", AudioClip::Create("Placeholder", 0.5f));
    source.Play();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(source.isPlaying());
    // No channel is there to run out, so the end must come from the clip's stated length of 0.5
    // seconds.
    AdvanceSeconds(0.5);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Mixer, ADriverThatCannotOpenFallsBackToTheDummyWithOneLogLine) {
    // Set before Install, which opens the device; the 1 replaces a value already in the
    // environment.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    EXPECT_EQ(Audio::driver(), "dummy");
    EXPECT_EQ(log.Count("Audio: cannot open a sound device"), 1);
    EXPECT_TRUE(log.Contains("playing through the dummy driver"));
    MakeSource("sound", Tone("Beep", 0.2)).Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(Mixer, ReinstallingClosesTheDeviceAndDecodesClipsAgain) {
    auto beep = Tone("Beep", 0.5);
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    MakeSource("first", beep).Play();
    EXPECT_EQ(Audio::Install(Audio::Backend::Silent), Audio::Backend::Silent);
    int frequency = 0;
    // Mix_QuerySpec returns how many times the device is open, so 0 means no open was left without
    // its close.
    EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0) << "the device is closed";
    ASSERT_EQ(Audio::Install(Audio::Backend::Mixer), Audio::Backend::Mixer);
    // The clip outlives the first device and must give a playable sound on the second. A count of
    // 1 also shows that the first source does not start again.
    MakeSource("second", beep).Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
