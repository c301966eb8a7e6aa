// Audio sources on the silent back end: what is recorded, enabled and disabled sources,
// volumes, distance, and the end of clips on the real-time clock.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/engine/Transform.h"

namespace {

using SourcePlay = AudioTest;

// Play takes its loop flag from the source and plays at volume 1, while the one-shot takes its
// volume from its own argument, so the two records from one source must differ.
TEST_F(SourcePlay, PlayAndPlayOneShotAreRecordedWithClipAndSourceObject) {
    auto music = Silence("Theme", 2.0);
    auto click = Silence("Click", 0.1);
    AudioSource& source = MakeSource("music", music);
    source.loop = true;
    // Three frames pass before the first play, so the expected realTime is 3 / 60 = 0.05 s and a
    // record that left the time at zero would fail.
    Step(3);
    source.Play();
    source.PlayOneShot(click, 0.5f);

    ASSERT_EQ(Audio::SilentRecords().size(), 2u);
    const PlayRecord& played = Audio::SilentRecords()[0];
    EXPECT_EQ(played.clip, "Theme");
    EXPECT_EQ(played.sourceObject, "music");
    EXPECT_TRUE(played.loop);
    EXPECT_FALSE(played.oneShot);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_NEAR(played.realTime, 3.0 / 60.0, 1e-9);
    const PlayRecord& shot = Audio::SilentRecords()[1];
    EXPECT_EQ(shot.clip, "Click");
    EXPECT_TRUE(shot.oneShot);
    // The source still has loop set here, so this shows that a one-shot does not take over that
    // flag.
    EXPECT_FALSE(shot.loop);
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
    EXPECT_EQ(source.clip, music) << "a one-shot leaves the source's clip alone";
}

TEST_F(SourcePlay, ARecordKeepsItsNamesAfterTheClipAndTheObjectAreGone) {
    {
        // The names are longer than the buffer a std::string keeps inside itself, so their text is
        // on the heap. A record that kept only a view or a pointer would read freed memory instead
        // of bytes that happen to be still in place.
        auto clip = Silence("A clip with a name too long to sit inside a string", 0.1);
        AudioSource& source = MakeSource("an emitter whose name is long as well", nullptr);
        source.PlayOneShot(clip);
        // Renaming before the destruction tells a name copied at play time from one looked up
        // later, which would read "renamed".
        source.gameObject().name = "renamed";
        Destroy(&source.gameObject());
    }
    // Frames run so that a destruction put off until the end of a frame is complete before the
    // names are read.
    Step(2);
    ASSERT_EQ(Audio::SilentRecords().size(), 1u);
    EXPECT_EQ(Audio::SilentRecords()[0].clip, "A clip with a name too long to sit inside a string");
    EXPECT_EQ(Audio::SilentRecords()[0].sourceObject, "an emitter whose name is long as well");
}

// Both ways of playing accept a missing clip, one through an unset source clip and one through a
// null argument, and leave no record and no voice behind.
TEST_F(SourcePlay, NothingIsRecordedWithoutAClip) {
    AudioSource& source = MakeSource("sound");
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(Audio::SilentRecords().empty());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourcePlay, InstallStartsFreshRecordsAndListener) {
    // All three pieces of shared state are moved off their defaults first, a record, the listener
    // volume and the pause flag, so that each check below can fail if Install skips its reset.
    MakeSource("sound", Silence("Click", 0.1)).Play();
    AudioListener::volume = 0.0f;
    AudioListener::pause = true;
    Audio::Install(Audio::Backend::Silent);
    EXPECT_TRUE(Audio::SilentRecords().empty());
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
}

using SourceEnabled = AudioTest;

TEST_F(SourceEnabled, DisabledSourcePlaysNothing) {
    AudioSource& source = MakeSource("sound", Silence("Click", 0.5));
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_TRUE(Audio::SilentRecords().empty());
    EXPECT_FALSE(source.isPlaying());
}

// The component itself stays enabled here; the inactive object alone must be enough to keep it
// silent.
TEST_F(SourceEnabled, SourceOnAnInactiveObjectPlaysNothing) {
    AudioSource& source = MakeSource("sound", Silence("Click", 0.5));
    source.gameObject().SetActive(false);
    source.PlayOneShot(source.clip);
    EXPECT_TRUE(Audio::SilentRecords().empty());
}

// isPlaying is true while either the clip or a one-shot sounds, so the false result after
// disabling proves that both voices ended.
TEST_F(SourceEnabled, DisablingSilencesWhatPlays) {
    AudioSource& source = MakeSource("sound", Silence("Theme", 5.0));
    source.Play();
    source.PlayOneShot(Silence("Click", 1.0));
    ASSERT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
}

// The second record comes from SetEnabled(true) alone, as the test calls Play once. Ten frames,
// about 0.17 s, had been heard before the source was disabled, so a time of 0 tells a fresh start
// from a resumed one.
TEST_F(SourceEnabled, ReEnabledLoopingSourcePlaysItsClipAgain) {
    AudioSource& source = MakeSource("music", Silence("Theme", 5.0));
    source.loop = true;
    source.Play();
    Step(10);
    source.SetEnabled(false);
    Step(10);
    source.SetEnabled(true);

    ASSERT_EQ(Audio::SilentRecords().size(), 2u);
    EXPECT_EQ(LastRecord().clip, "Theme");
    EXPECT_TRUE(LastRecord().loop);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0f, 1e-6) << "it starts over";
}

// A restart on enabling needs both a loop and a play that was not stopped. The first source lacks
// the loop and the second was stopped, so the count stays at the two records made by the Play
// calls.
TEST_F(SourceEnabled, ReEnabledSourceDoesNotReplayAOnceOnlyOrStoppedClip) {
    AudioSource& once = MakeSource("once", Silence("Hit", 5.0));
    once.Play();
    AudioSource& stopped = MakeSource("stopped", Silence("Theme", 5.0));
    stopped.loop = true;
    stopped.Play();
    stopped.Stop();
    for (AudioSource* s : {&once, &stopped}) {
        s->SetEnabled(false);
        s->SetEnabled(true);
    }
    EXPECT_EQ(Audio::SilentRecords().size(), 2u);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());
}

TEST_F(SourceEnabled, LoopPlayedWhileDisabledStartsWhenEnabled) {
    // The music source of a player who switched music off: the track is chosen while the
    // source is off and heard once it is switched back on.
    AudioSource& music = MakeSource("music", Silence("Theme", 5.0));
    music.SetEnabled(false);
    music.loop = true;
    music.Play();
    // Nothing is recorded while the source is off, yet the request is kept: enabling makes exactly
    // one record without a second Play.
    EXPECT_TRUE(Audio::SilentRecords().empty());
    music.SetEnabled(true);
    ASSERT_EQ(Audio::SilentRecords().size(), 1u);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SourceEnabled, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
    auto& object = GameObject::Create("emitter");
    // The object is made inactive before the component is added, so the clip and playOnAwake can
    // be set before the activation that acts on them.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = Silence("Hum", 1.0);
    source.playOnAwake = true;
    EXPECT_TRUE(Audio::SilentRecords().empty());
    object.SetActive(true);
    ASSERT_EQ(Audio::SilentRecords().size(), 1u);
    EXPECT_EQ(LastRecord().sourceObject, "emitter");
}

using SourceVolume = AudioTest;

struct VolumeCase {
    float listener;
    float source;
    float scale;
    bool mute;
    // The expected product of listener, source and scale, kept within 0 to 1, or 0 when muted. For
    // example 1.0 * 0.8 * 0.5 = 0.4, while 2.0 * 1.5 is capped at 1 and a listener at -1 gives 0.
    float heard;
};

TEST_F(SourceVolume, ListenerAndSourceVolumesReachTheRecord) {
    const std::vector<VolumeCase> cases{
        {1.0f, 1.0f, 1.0f, false, 1.0f},  {0.5f, 1.0f, 1.0f, false, 0.5f},
        {0.5f, 0.5f, 1.0f, false, 0.25f}, {1.0f, 0.8f, 0.5f, false, 0.4f},
        {0.0f, 1.0f, 1.0f, false, 0.0f},  {1.0f, 1.0f, 1.0f, true, 0.0f},
        {2.0f, 1.5f, 1.0f, false, 1.0f},  {-1.0f, 1.0f, 1.0f, false, 0.0f},
    };
    auto clip = Silence("Click", 0.1);
    for (const auto& c : cases) {
        // The listener volume is shared by all sources and enters the record when the clip is
        // played, so it has to be set before PlayOneShot.
        AudioListener::volume = c.listener;
        AudioSource& source = MakeSource("sound", clip);
        source.volume = c.source;
        source.mute = c.mute;
        source.PlayOneShot(clip, c.scale);
        // A muted or zero-volume play still makes a record, with volume 0. Were it skipped,
        // LastRecord would return the case before it.
        EXPECT_FLOAT_EQ(LastRecord().volume, c.heard)
            << "listener " << c.listener << " source " << c.source << " scale " << c.scale
            << (c.mute ? " muted" : "");
    }
}

// Silence must not be treated as not playing: the voice keeps its length and ends after 0.5 s as
// an audible one would.
TEST_F(SourceVolume, SilencedSourceStillPlaysAndEnds) {
    AudioListener::volume = 0.0f;
    AudioSource& source = MakeSource("sound", Silence("Click", 0.5));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    AdvanceSeconds(0.5);
    EXPECT_FALSE(source.isPlaying());
}

using SourceDistance = AudioTest;

struct DistanceCase {
    float distance;  // world units from the listener
    float blend;
    // The fall-off is (max - distance) / (max - min), held within 0 to 1, and blend mixes it with
    // full volume. At 5.5 units that is (10 - 5.5) / 9 = 0.5; at 25 units with blend 0.5 it is 0.5
    // * 1 + 0.5 * 0 = 0.5.
    float factor;
};

TEST_F(SourceDistance, ThreeDSourcesFadeLinearlyBetweenMinAndMaxDistance) {
    const std::vector<DistanceCase> cases{
        {0.0f, 1.0f, 1.0f},  {1.0f, 1.0f, 1.0f},  {5.5f, 1.0f, 0.5f},  {10.0f, 1.0f, 0.0f},
        {25.0f, 1.0f, 0.0f}, {25.0f, 0.0f, 1.0f}, {25.0f, 0.5f, 0.5f}, {3.25f, 1.0f, 0.75f},
    };
    auto& camera = GameObject::Create("camera");
    camera.AddComponent<AudioListener>();
    // The sources lie at z 0, ten units from the camera in depth. If depth counted, the case at
    // distance 0 would measure 10 and be silent instead of full. The x and y offset shows that
    // distance is taken from the listener, not from the origin.
    camera.transform().SetPosition({3, 4, -10});  // the camera's depth does not count
    auto clip = Silence("Hit", 0.1);
    for (const auto& c : cases) {
        AudioSource& source = MakeSource("emitter", clip);
        source.spatialBlend = c.blend;
        source.minDistance = 1.0f;
        source.maxDistance = 10.0f;
        // The direction (0.6, 0.8) has length 1, so the source lies exactly c.distance away in the
        // plane: 5.5 gives the offset (3.3, 4.4).
        source.transform().SetPosition({3 + c.distance * 0.6f, 4 + c.distance * 0.8f, 0});
        source.PlayOneShot(clip);
        EXPECT_NEAR(LastRecord().volume, c.factor, 1e-5)
            << "distance " << c.distance << " blend " << c.blend;
    }
}

// With no listener there is nothing to measure from, so a fully 3D source far beyond its maximum
// distance keeps volume 1.
TEST_F(SourceDistance, WithoutAListenerEverySourceIsHeardFully) {
    AudioSource& source = MakeSource("emitter", Silence("Hit", 0.1));
    source.spatialBlend = 1.0f;
    source.maxDistance = 2.0f;
    source.transform().SetPosition({100, 0, 0});
    source.Play();
    EXPECT_FLOAT_EQ(LastRecord().volume, 1.0f);
}

TEST_F(SourceDistance, FallOffFollowsTheSourceAsItMoves) {
    GameObject::Create("camera").AddComponent<AudioListener>();
    AudioSource& source = MakeSource("emitter", Silence("Hum", 5.0));
    source.spatialBlend = 1.0f;
    source.minDistance = 0.0f;
    source.maxDistance = 10.0f;
    source.Play();
    source.transform().SetPosition({5, 0, 0});
    // HeardVolume follows the current position, although Play was called at the listener's own
    // place: 1 - 5 / 10 = 0.5. At 12 units the same line would give -0.2, which must come out as
    // 0.
    EXPECT_NEAR(source.HeardVolume(), 0.5f, 1e-6);
    source.transform().SetPosition({12, 0, 0});
    EXPECT_EQ(source.HeardVolume(), 0.0f);
}

using SourceClock = AudioTest;

TEST_F(SourceClock, OnceOnlyClipStopsPlayingAfterItsLength) {
    AudioSource& source = MakeSource("sound", Silence("Half", 0.5));
    source.Play();
    AdvanceSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(source.time(), 0.45f, 0.02f);
    // The two advances add up to the clip's length of 0.5 s, so a clip counts as ended on reaching
    // its length, not only once past it.
    AdvanceSeconds(0.05);
    EXPECT_FALSE(source.isPlaying());
}

// The source has no clip of its own, so isPlaying has to look at the one-shot voices as well.
TEST_F(SourceClock, OneShotCountsAsPlayingUntilItEnds) {
    AudioSource& source = MakeSource("sound");
    source.PlayOneShot(Silence("Half", 0.5));
    AdvanceSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    AdvanceSeconds(0.05);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceClock, LoopingClipPlaysOnPastItsLength) {
    AudioSource& source = MakeSource("music", Silence("Half", 0.5));
    source.loop = true;
    source.Play();
    AdvanceSeconds(1.25);
    EXPECT_TRUE(source.isPlaying());
    // 1.25 s is two passes of 0.5 s and 0.25 s of the third, so time() wraps at the clip's length
    // instead of growing.
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
}

TEST_F(SourceClock, ClipsEndOnRealTimeWhileGameTimeStands) {
    Time::SetTimeScale(0.0f);
    AudioSource& source = MakeSource("sound", Silence("Half", 0.5));
    source.PlayOneShot(source.clip);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceClock, PlayAgainStartsTheClipOver) {
    AudioSource& source = MakeSource("sound", Silence("Half", 0.5));
    source.Play();
    AdvanceSeconds(0.4);
    // Without the restart the clip would have played 0.8 s by the last check and be over; starting
    // again at 0.4 s leaves it 0.4 s into its 0.5 s.
    source.Play();
    AdvanceSeconds(0.4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(Audio::SilentRecords().size(), 2u);
}

TEST_F(SourceClock, StopEndsClipAndOneShots) {
    AudioSource& source = MakeSource("sound", Silence("Theme", 5.0));
    source.Play();
    source.PlayOneShot(source.clip);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

// Only unpaused time counts: 0.3 + 0.15 = 0.45 s is still playing, and 0.05 s more ends the clip.
// The 1.0 s spent paused exceeds the whole clip, so counting it would end the clip early.
TEST_F(SourceClock, PauseHoldsTheClipWhereItIs) {
    AudioSource& source = MakeSource("sound", Silence("Half", 0.5));
    source.Play();
    AdvanceSeconds(0.3);
    source.Pause();
    AdvanceSeconds(1.0);
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    AdvanceSeconds(0.15);
    EXPECT_TRUE(source.isPlaying());
    AdvanceSeconds(0.05);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceClock, ListenerPauseHoldsEveryVoiceEvenAfterAnEngineRestart) {
    // The end-of-frame hook is added once per process; it must still run after the engine
    // shut down and started again, as it does between tests.
    Engine::Shutdown();
    Engine::Init(7);
    AudioSource& source = MakeSource("sound", Silence("Half", 0.5));
    source.Play();
    AdvanceSeconds(0.25);
    AudioListener::pause = true;
    AdvanceSeconds(1.0);
    AudioListener::pause = false;
    // The clip has now run 0.25 + 0.2 = 0.45 s, as the second under the listener's pause does not
    // count; the last 0.05 s ends it.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(source.isPlaying());
    AdvanceSeconds(0.05);
    EXPECT_FALSE(source.isPlaying());
}

// The record must outlive its source, and taking down a looping source must not add a second one.
TEST_F(SourceClock, DestroyingAPlayingSourceKeepsItsRecord) {
    AudioSource& source = MakeSource("sound", Silence("Theme", 5.0));
    source.loop = true;
    source.Play();
    Destroy(source.gameObject());
    Step(2);
    EXPECT_EQ(Audio::SilentRecords().size(), 1u);
}

}  // namespace
