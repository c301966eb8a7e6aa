// Audio: the menu music on a fresh install, mute switches, the random playlist and the
// positional one-shots through pooled emitters.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Template.h"
#include "shell/AudioManager.h"
#include "shell/PointSource.h"
#include "shell/PoolManager.h"
#include "shell/View.h"

namespace {

// Counts the plays recorded so far for a clip, and only those from one source object when its name
// is given; an empty name matches every source. The count is cumulative, so a song that starts,
// ends and starts again counts 2.
int Heard(const std::string& clip, const std::string& sourceObject = "") {
    const auto& records = Audio::SilentRecords();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const PlayRecord& r) {
        return r.clip == clip && (sourceObject.empty() || r.sourceObject == sourceObject);
    }));
}

class Sound : public ShellTest {
protected:
    // A separate call and not part of SetUp, so that a test can store preferences first and have
    // the run start with them. The click clip is replaced by one with a known name, which Heard
    // can look for.
    void Start() {
        StartRun("health");
        audio = AudioManager::Find();
        audio->buttonClick = AudioClip::Create("click", 0.1f);
    }
    AudioManager* audio = nullptr;
};

TEST_F(Sound, AFreshInstallPlaysTheMenuMusicWithBothSourcesOn) {
    Start();
    Step();
    EXPECT_TRUE(audio->sound->enabled());
    EXPECT_TRUE(audio->music->enabled());
    EXPECT_EQ(audio->music->clip, audio->mainBGM);
    EXPECT_TRUE(audio->music->loop);
}

TEST_F(Sound, StoredEffectMuteSilencesClicksButNotMusic) {
    Prefs::SetInt("soundMute", 1);
    Start();
    audio->PlayBGM(AudioClip::Create("tune", 30));
    audio->PlayOneShot(audio->buttonClick);
    // The click is tried by two routes, directly and through a View's button handler, so the zero
    // below covers both.
    View& view = GameObject::Create("Panel").AddComponent<View>();
    view.OnButtonClick();
    Step();
    EXPECT_EQ(Heard("click"), 0);
    EXPECT_EQ(Heard("tune", "Music"), 1);
    EXPECT_TRUE(audio->music->isPlaying());
}

TEST_F(Sound, MuteSwitchesFlipTheirSourceAndAreStoredWithoutForcingASave) {
    Start();
    audio->SoundMute();
    EXPECT_FALSE(audio->sound->enabled());
    EXPECT_EQ(Prefs::GetInt("soundMute"), 1);
    audio->MusicMute();
    EXPECT_FALSE(audio->music->enabled());
    EXPECT_EQ(Prefs::GetInt("musicMute"), 1);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    // The same calls flip the sources back: they are toggles, not setters.
    audio->SoundMute();
    audio->MusicMute();
    EXPECT_TRUE(audio->sound->enabled());
    EXPECT_TRUE(audio->music->enabled());
    EXPECT_EQ(Prefs::GetInt("musicMute"), 0);
}

TEST_F(Sound, APlaylistWithoutTracksChangesNothing) {
    Start();
    audio->bgms.clear();
    auto before = audio->music->clip;
    audio->PlayRandomBGM();
    EXPECT_EQ(audio->music->clip, before);
    // Starting a playlist turns looping off, so a loop that is still on shows the empty list was
    // turned down before the source was touched.
    EXPECT_TRUE(audio->music->loop);
    EXPECT_FALSE(audio->playlistRunning());
}

TEST_F(Sound, AOneTrackPlaylistReplaysItsTrackAfterItEndsWithoutLooping) {
    Start();
    audio->bgms = {AudioClip::Create("song", 1.0f)};
    audio->PlayRandomBGM();
    EXPECT_FALSE(audio->music->loop);
    // 0.9 s is still inside the 1 s track, so one play is recorded. Another 0.2 s makes 1.1 s,
    // past the end, and the only track must be picked again.
    AdvanceSeconds(0.9);
    EXPECT_EQ(Heard("song"), 1);
    AdvanceSeconds(0.2);
    EXPECT_EQ(Heard("song"), 2);
    EXPECT_TRUE(audio->playlistRunning());
}

TEST_F(Sound, PlayBgmEndsThePlaylist) {
    Start();
    audio->bgms = {AudioClip::Create("song", 1.0f)};
    audio->PlayRandomBGM();
    auto loop = AudioClip::Create("loop", 0.5f);
    audio->PlayBGM(loop);
    // A playlist still running would have replayed the 1 s song within this time. The new clip
    // lasts 0.5 s, so it can still be playing after 2.5 s only because PlayBGM loops it.
    AdvanceSeconds(2.5);
    EXPECT_EQ(Heard("song"), 1);
    EXPECT_EQ(audio->music->clip, loop);
    EXPECT_TRUE(audio->music->isPlaying());
    EXPECT_FALSE(audio->playlistRunning());
}

TEST_F(Sound, TwoPositionalOneShotsUseTwoEmittersThatReturnAfterTheirRealLength) {
    Start();
    // With scaled time stopped, the emitters can come back only if their return is timed in real
    // seconds.
    Time::SetTimeScale(0);
    auto boom = AudioClip::Create("boom", 0.5f);
    audio->PlayOneShot(boom, {1, 2, 0}, 0.8f, 12);
    audio->PlayOneShot(boom, {5, 0, 0}, 0.8f, 12);
    Step();
    EXPECT_EQ(Heard("boom", "PointSource(Clone)"), 2);
    // Both emitters are out, so their queue is empty. It fills to 2 after 0.55 s, just past the
    // clip's 0.5 s.
    EXPECT_EQ(PoolManager::Instance().QueuedCount("PointSource"), 0u);
    AdvanceSeconds(0.55);
    EXPECT_EQ(PoolManager::Instance().QueuedCount("PointSource"), 2u);
    GameObject* holder = GameObject::Find("PointSourcePool");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->children().size(), 2u);
    for (const auto& emitter : holder->children()) {
        EXPECT_FALSE(emitter->activeSelf());
        EXPECT_FLOAT_EQ(emitter->GetComponent<AudioSource>()->maxDistance, 12);
    }
}

TEST_F(Sound, WithEffectsMutedAPositionalOneShotIsSilentToo) {
    Start();
    audio->SoundMute();
    audio->PlayOneShot(AudioClip::Create("boom", 0.5f), {1, 2, 0}, 0.8f, 12);
    Step();
    EXPECT_EQ(Heard("boom"), 0);
    // The holder is made when an emitter is first taken, so its absence shows that the mute is
    // checked before the pool is asked.
    EXPECT_EQ(GameObject::Find("PointSourcePool"), nullptr) << "no emitter taken";
    audio->SoundMute();
    audio->PlayOneShot(AudioClip::Create("boom", 0.5f), {1, 2, 0}, 0.8f, 12);
    Step();
    EXPECT_EQ(Heard("boom"), 1);
}

}  // namespace
