// KeepUnreadableSave: an unreadable save is kept aside without ever overwriting an earlier
// kept copy, and survives a restart.
#include "platform/store/UnreadableSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StoreTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"

namespace {

constexpr const char* KEY = "Player_Stash";

class KeepingAside : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Prefs::OpenFile(_path)); }
    void TearDown() override { Prefs::Close(); }

    /// The current text under KEY turns out unreadable.
    std::optional<std::string> Corrupt(const std::string& text) {
        Prefs::SetString(KEY, text);
        return KeepUnreadableSave(KEY, "is unreadable", "Test");
    }

    QuietLog _quiet;
    ScratchDir _dir;
    std::string _path = _dir.File("prefs.sqlite");
};

TEST_F(KeepingAside, TwoCorruptionsInARowKeepBothCopiesOnDisk) {
    EXPECT_EQ(Corrupt("{\"items\":"), "Player_Stash_corrupt");
    EXPECT_EQ(Corrupt("not json"), "Player_Stash_corrupt_2");
    EXPECT_EQ(Corrupt("[1,2]"), "Player_Stash_corrupt_3");
    // Saved at once: what a kill right now would leave on disk.
    EXPECT_EQ(OnDisk(_path, "Player_Stash_corrupt"), "{\"items\":");
    EXPECT_EQ(OnDisk(_path, "Player_Stash_corrupt_2"), "not json");
    EXPECT_EQ(OnDisk(_path, "Player_Stash_corrupt_3"), "[1,2]");
}

TEST_F(KeepingAside, AnUnreadableTextKeptBeforeIsNotCopiedAgain) {
    Corrupt("first");
    Corrupt("second");
    // The same bad text at every start (the loader has not saved over it yet).
    EXPECT_EQ(Corrupt("second"), "Player_Stash_corrupt_2");
    EXPECT_EQ(Corrupt("first"), "Player_Stash_corrupt");
    EXPECT_FALSE(Prefs::HasKey("Player_Stash_corrupt_3"));
}

TEST_F(KeepingAside, KeepsTheStoreTypeAndLeavesTheOriginalKey) {
    Prefs::SetInt(KEY, 42);
    EXPECT_EQ(KeepUnreadableSave(KEY, "is not text", "Test"), "Player_Stash_corrupt");
    EXPECT_EQ(Prefs::GetInt("Player_Stash_corrupt"), 42);
    EXPECT_EQ(Prefs::GetInt(KEY), 42);
    // A string "42" is another value than the int 42.
    EXPECT_EQ(Corrupt("42"), "Player_Stash_corrupt_2");
    // A NaN float equals the NaN kept before, although NaN != NaN.
    Prefs::SetFloat(KEY, std::nanf(""));
    KeepUnreadableSave(KEY, "is not a number", "Test");
    EXPECT_EQ(KeepUnreadableSave(KEY, "is not a number", "Test"), "Player_Stash_corrupt_3");
    EXPECT_FALSE(Prefs::HasKey("Player_Stash_corrupt_4"));
}

TEST_F(KeepingAside, SaysWhatWasKeptWhereAndWhy) {
    LogCapture log;
    Corrupt("garbage");
    EXPECT_TRUE(
        log.Contains("Test: the stored Player_Stash is unreadable; its text is kept under "
                     "Player_Stash_corrupt"));
}

TEST_F(KeepingAside, AKeyWithoutAValueKeepsNothing) {
    LogCapture log;
    EXPECT_EQ(KeepUnreadableSave("Absent", "is unreadable", "Test"), std::nullopt);
    EXPECT_TRUE(Prefs::Entries().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeepingAside, KeptCopiesSurviveARestartAndTheNextCorruptionGoesPastThem) {
    Corrupt("one");
    Corrupt("two");
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(_path));
    EXPECT_EQ(Corrupt("three"), "Player_Stash_corrupt_3");
    EXPECT_EQ(Prefs::GetString("Player_Stash_corrupt"), "one");
    EXPECT_EQ(Prefs::GetString("Player_Stash_corrupt_2"), "two");
}

}  // namespace
