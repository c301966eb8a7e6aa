// The not-saving notice: shown over every scene while progress cannot reach disk, with the
// reason, and gone once a save goes through again; a pending save is retried meanwhile.
#include "shell/SaveNotice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ShellFixture.h"
#include "platform/store/SqlitePrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "support/ScratchDir.h"

namespace {

// A store whose disk may be full: commits fail while `full` is set and leave nothing.
class FullDisk final : public PrefsBackend {
public:
    // The test keeps its own pointer to the same flag, so it can free the disk after the backend
    // has been moved into Prefs.
    explicit FullDisk(std::shared_ptr<bool> full) : _full(std::move(full)) {}
    PrefsMap LoadAll() override { return {}; }
    // The check comes before the loop, so a refused commit adds no key at all. A key found in
    // `committed` therefore came from a commit made while the flag was clear.
    bool Commit(const PrefChanges& changes) override {
        if (*_full) return false;
        for (const auto& change : changes)
            committed.insert(change.first);
        return true;
    }
    std::string Describe() const override { return "a full disk"; }
    // Static, so a test can read it without a pointer to the backend that Prefs now owns. It
    // outlives each instance, so a test clears it before relying on its counts.
    static inline std::set<std::string> committed;

private:
    std::shared_ptr<bool> _full;
};

class NotSavingNotice : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Log::SetEchoToStderr(false);
        StartRun("health");
    }
    // The store is swapped for memory while `_dir` still exists: fixture members are destroyed
    // only after TearDown, and the folder goes with them.
    void TearDown() override {
        Prefs::UseMemory();
        Log::SetEchoToStderr(true);
        ShellTest::TearDown();
    }

    SaveNotice& notice() { return *SaveNotice::Find(); }
    bool shown() { return notice().band->activeInHierarchy(); }
    // A hidden band reads as empty, so text left over in it cannot satisfy a comparison.
    std::string shownText() { return shown() ? notice().message->text : ""; }

    ScratchDir _dir{"trio-notice"};
};

TEST_F(NotSavingNotice, StaysHiddenWhileSavesGoThrough) {
    AdvanceSeconds(0.5);
    EXPECT_FALSE(shown());
    SceneManager::LoadNow("Main");
    AdvanceSeconds(0.5);
    EXPECT_FALSE(shown());
}

TEST_F(NotSavingNotice, TellsASecondCopyOfTheGameThatNothingIsSaved) {
    const std::string path = _dir.File("prefs.sqlite");
    // Must stay in scope for the whole test: while this copy holds the file, the OpenFile below is
    // refused.
    std::unique_ptr<SqlitePrefs> firstCopy = SqlitePrefs::Open(path);
    ASSERT_NE(firstCopy, nullptr);
    EXPECT_FALSE(Prefs::OpenFile(path));
    AdvanceSeconds(0.1);
    EXPECT_EQ(shownText(), "存档正被另一个窗口使用，本次进度不会保存");
    SceneManager::LoadNow("Main");  // the notice lasts across scenes
    AdvanceSeconds(0.1);
    EXPECT_EQ(shownText(), "存档正被另一个窗口使用，本次进度不会保存");
}

TEST_F(NotSavingNotice, TellsWhenTheSaveFileCannotBeWritten) {
    // The folder "missing" is never made, so the open fails without a second copy being involved
    // and a different reason is shown.
    EXPECT_FALSE(Prefs::OpenFile(_dir.File("missing/prefs.sqlite")));
    AdvanceSeconds(0.1);
    EXPECT_EQ(shownText(), "存档无法写入，本次进度不会保存");
}

TEST_F(NotSavingNotice, AFailedSaveShowsUntilTheRetryGoesThroughOnItsOwn) {
    auto full = std::make_shared<bool>(true);
    Prefs::UseBackend(std::make_unique<FullDisk>(full));
    FullDisk::committed.clear();
    Prefs::SetInt("moneyNum", 10000);
    EXPECT_FALSE(Prefs::Save());
    AdvanceSeconds(0.1);
    EXPECT_EQ(shownText(), "进度暂未保存成功，恢复后会自动补存");

    *full = false;  // room on the disk again; the player does nothing
    // The extra 0.2 s is about twelve frames past the retry interval, room for the retry to run
    // and the band to hide.
    AdvanceSeconds(SaveNotice::RETRY_SECONDS + 0.2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(FullDisk::committed.count("moneyNum"), 1u);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(NotSavingNotice, AFileThatBecomesWritableTakesTheRunsProgressAndTheBandGoes) {
    // A missing folder is what can be mended here without the rights to lock a folder.
    const std::string path = _dir.File("later/prefs.sqlite");
    EXPECT_FALSE(Prefs::OpenFile(path));
    Prefs::SetInt("moneyNum", 10000);
    Prefs::Save();
    AdvanceSeconds(SaveNotice::RETRY_SECONDS + 0.2);
    EXPECT_EQ(shownText(), "存档无法写入，本次进度不会保存");

    std::filesystem::create_directory(_dir.File("later"));
    AdvanceSeconds(SaveNotice::RETRY_SECONDS + 0.2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(Prefs::Location(), path);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    Prefs::Close();
    EXPECT_TRUE(Prefs::OpenFile(path));
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 10000);
}

TEST_F(NotSavingNotice, NeverTakesATap) {
    EXPECT_FALSE(Prefs::OpenFile(_dir.File("missing/prefs.sqlite")));
    AdvanceSeconds(0.1);
    // The whole subtree is walked because a single raycast target in it would be enough to catch
    // taps meant for the scene.
    for (Graphic* graphic : notice().band->GetComponentsInChildren<Graphic>())
        EXPECT_FALSE(graphic->raycastTarget);
}

}  // namespace
