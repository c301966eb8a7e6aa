// The game against damaged and unusable save files: it must start every time, keep a file
// it cannot read aside byte for byte and say so, and say on screen when nothing is saved.
//
// Each case runs the real program headless on a prepared store file. Cases the machine
// cannot set up (read-only files as root without chattr, a small full tmpfs without the
// right to mount) skip with a message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/Prefs.h"
#include "platform/store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int SKIPPED = 77;  // exit status of a case the machine cannot set up
// Script lines to be joined with others, so each ends in a line break. The notice band on screen
// is how the game shows that progress is not being saved.
constexpr const char* NOT_SAVING = "expect-active SaveNoticeBand true\n";
constexpr const char* SAVING = "expect-active SaveNoticeBand false\n";

// A valid store of several pages with the campus money at 40000.
std::string ValidStoreBytes(const ScratchDir& dir) {
    const std::string path = dir.File("valid.sqlite");
    Prefs::OpenFile(path);
    Prefs::SetInt("moneyNum", 40000);
    // 200 values of 100 characters are at least 20000 bytes, so the file is long enough for the
    // damage cases that cut it in half or clear bytes 4096 to 8191.
    for (int i = 0; i < 200; ++i)
        Prefs::SetString("filler" + std::to_string(i), std::string(100, 'a' + i % 26));
    Prefs::Close();  // folds the WAL into the main file
    return ReadBytes(path);
}

// Runs the program on `store` with a script; its output lands in `output`, its status back.
int RunGame(const std::string& store, const std::string& script, const std::string& output) {
    const pid_t child = fork();
    if (child == 0) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both standard output and standard error go to the file, so the tests can look for log
        // messages in it as well.
        dup2(fd, 1);
        dup2(fd, 2);
        // Turns off only the leak search of a build with the address sanitizer, so a leak at exit
        // cannot change the status that the tests read.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(TRIO_BINARY, TRIO_BINARY, "--headless", "--seed", "1", "--prefs", store.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child at once, so it does not go on to run
        // the rest of the tests as a second copy of the test program.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A game killed by a signal must not look like success: signal 11 gives 128 + 11 = 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Finds the stores that were moved aside. Their -wal and -shm companions are left out, so one
// store counts once however many files went with it.
std::vector<std::string> AsideFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(entry.path().string());
    }
    return found;
}

class BadSaveFile : public ::testing::Test {
protected:
    // Closes the store before and after each test, because an open one in this process would make
    // the game a second user of the file.
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }

    /// Writes the script and runs the game on the store; false (with the output) on failure.
    ::testing::AssertionResult Play(const std::string& store, const std::string& steps) {
        const std::string script = _dir.File("case.script");
        // The steps are placed between the first frames and the quit line, so they must end in a
        // line break themselves.
        WriteBytes(script, "advance 4\n" + steps + "quit\n");
        const int status = RunGame(store, script, _output);
        if (status == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the game ended with " << status << ":\n"
                                             << Output();
    }
    std::string Output() const { return ReadBytes(_output); }

    QuietLog _quiet;
    ScratchDir _dir;
    ScratchDir _saves;  // the store's own folder: only its files are in it
    // Members are set up in the order of their declaration, so the two folders have to stand above
    // the paths made from them.
    std::string _store = _saves.File("prefs.sqlite");
    std::string _output = _dir.File("output.txt");
};

struct DamageCase {
    const char* name;
    std::function<std::string(const std::string& valid)> damage;
};

std::string RandomBytes(size_t count) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

const DamageCase DAMAGE_CASES[] = {
    {"Truncated", [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }},
    {"ZeroedPage",
     [](const std::string& valid) {
         std::string bytes = valid;
         // This is the second page at SQLite's default page size of 4096. The header in the first
         // page stays whole, so the file still looks like a database until its content is read.
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\0');
         return bytes;
     }},
    {"RandomBytes", [](const std::string&) { return RandomBytes(16384); }},
    {"TextFile", [](const std::string&) { return std::string("moneyNum=40000\nguide=1\n"); }},
    {"ZeroedHeader",
     [](const std::string& valid) {
         std::string bytes = valid;
         // The header of an SQLite file is its first 100 bytes. Here the pages behind it are
         // whole, the reverse of the case above.
         std::fill(bytes.begin(), bytes.begin() + 100, '\0');
         return bytes;
     }},
};

class DamagedSaveFile : public BadSaveFile, public ::testing::WithParamInterface<DamageCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveFile, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedSaveFile, StartsFreshKeepsTheFileAsideByteForByteAndSaysSo) {
    // The valid store is made in _dir, not in _saves, so the only files beside the damaged store
    // are those the game makes.
    const std::string bad = GetParam().damage(ValidStoreBytes(_dir));
    WriteBytes(_store, bad);
    // The band must be off: once the bad file is out of the way, the game has a fresh store that
    // does save.
    ASSERT_TRUE(Play(_store, std::string(SAVING) + "set-pref moneyNum int 7\n"));
    const std::vector<std::string> aside = AsideFiles(_saves.Path());
    ASSERT_EQ(aside.size(), 1u) << Output();
    // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands of raw
    // bytes.
    EXPECT_TRUE(ReadBytes(aside[0]) == bad) << "the kept file differs from the damaged one";
    EXPECT_NE(Output().find("moved it aside to " + aside[0]), std::string::npos) << Output();
    // Read from the file after the game has ended, which shows that the value reached the disk.
    EXPECT_EQ(OnDisk(_store, "moneyNum"), "7") << "the fresh store does not save";
}

TEST_F(BadSaveFile, AStoreOfAnotherProgramIsKeptAsideToo) {
    // The table has the name the game uses but other columns, so finding a table called prefs is
    // not enough to accept the file.
    ASSERT_TRUE(ExecOnDisk(_store,
                           "CREATE TABLE prefs(name TEXT, amount INTEGER);"
                           "INSERT INTO prefs VALUES('gold', 10)"));
    const std::string bad = ReadBytes(_store);
    ASSERT_TRUE(Play(_store, SAVING));
    const std::vector<std::string> aside = AsideFiles(_saves.Path());
    ASSERT_EQ(aside.size(), 1u) << Output();
    EXPECT_TRUE(ReadBytes(aside[0]) == bad);
    EXPECT_NE(Output().find("moved it aside"), std::string::npos);
}

TEST_F(BadSaveFile, AnotherProgramsDatabaseWithoutOurTableIsKeptAsideUntouched) {
    // Here the file is a sound database that lacks the game's table. It must be moved aside, not
    // have a prefs table added to it.
    ASSERT_TRUE(ExecOnDisk(_store,
                           "CREATE TABLE scores(name TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES('ann', 30000)"));
    const std::string bad = ReadBytes(_store);
    ASSERT_TRUE(Play(_store, SAVING));
    const std::vector<std::string> aside = AsideFiles(_saves.Path());
    ASSERT_EQ(aside.size(), 1u) << Output();
    EXPECT_TRUE(ReadBytes(aside[0]) == bad);
    EXPECT_NE(Output().find("a database of another program"), std::string::npos) << Output();
}

TEST_F(BadSaveFile, RowsWhoseTypeAndValueDisagreeAreKeptAndTheGameStartsOnDefaults) {
    // Each row is wrong in its own way: a text under the type 1, a type of 9, and a number under
    // the type 1 that is larger than 2147483647, the top of a 32-bit int. The table itself is in
    // order, so only the rows are at fault.
    ASSERT_TRUE(ExecOnDisk(_store,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                           "NULL, value);"
                           "INSERT INTO prefs VALUES('moneyNum', 1, 'thirty thousand');"
                           "INSERT INTO prefs VALUES('music', 9, 1);"
                           "INSERT INTO prefs VALUES('weaponUpgrademoneyNum', 1, 9000000000)"));
    // An unreadable value moves to its key with "_corrupt" added, so the game can write the plain
    // key without losing what was there.
    ASSERT_TRUE(Play(_store, std::string(SAVING) +
                                 "expect-pref moneyNum_corrupt \"thirty thousand\"\n" +
                                 "expect-pref music_corrupt 1\n"));
    EXPECT_EQ(OnDisk(_store, "moneyNum_corrupt"), "thirty thousand") << Output();
    EXPECT_EQ(OnDisk(_store, "weaponUpgrademoneyNum_corrupt"), "9000000000");
    EXPECT_NE(Output().find("skipped the unreadable value of key \"music\" in"), std::string::npos)
        << Output();
}

TEST_F(BadSaveFile, AJournalLeftWithoutItsStoreFileIsKeptAside) {
    // The journal of a store killed before its checkpoint, whose main file is then lost.
    const std::string killed = _dir.File("killed.sqlite");
    const pid_t child = fork();
    if (child == 0) {
        Prefs::OpenFile(killed);
        Prefs::SetInt("moneyNum", 30000);
        Prefs::Save();
        // SIGKILL leaves no time for closing the store, which would fold the journal into the main
        // file. The saved value therefore stays in the -wal file.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::string journal = ReadBytes(killed + "-wal");
    // Without bytes in the journal there would be nothing to keep aside and the test would prove
    // nothing.
    ASSERT_FALSE(journal.empty());
    WriteBytes(_store + "-wal", journal);
    ASSERT_TRUE(Play(_store, SAVING));
    bool kept = false;
    // Searches the folder itself because AsideFiles() leaves out the -wal names, and the journal
    // is the very file wanted here.
    for (const auto& entry : fs::directory_iterator(_saves.Path())) {
        const std::string name = entry.path().string();
        kept = kept || (name.find(".corrupt-") != std::string::npos && name.ends_with("-wal") &&
                        ReadBytes(name) == journal);
    }
    EXPECT_TRUE(kept) << Output();
}

enum class Link { Symbolic, Hard };

class StoreThroughALink : public BadSaveFile, public ::testing::WithParamInterface<Link> {};

INSTANTIATE_TEST_SUITE_P(Kinds, StoreThroughALink, ::testing::Values(Link::Symbolic, Link::Hard),
                         [](const auto& info) {
                             return std::string(info.param == Link::Symbolic ? "Symbolic" : "Hard");
                         });

TEST_P(StoreThroughALink, ASecondCopyIsToldAndWritesNothing) {
    // This process keeps the store open while the game runs, so the game is the second user of the
    // same file.
    ASSERT_TRUE(Prefs::OpenFile(_store));  // the first copy, playing on
    Prefs::SetInt("moneyNum", 40000);
    ASSERT_TRUE(Prefs::Save());
    const std::string link = _saves.File("other.sqlite");
    // A symbolic link leads back to the first path when it is resolved. A hard link is a second
    // name of equal rank, so comparing resolved paths would not show that the two are one file.
    if (GetParam() == Link::Symbolic) {
        fs::create_symlink(_store, link);
    } else {
        fs::create_hard_link(_store, link);
    }
    ASSERT_TRUE(
        Play(link, std::string(NOT_SAVING) +
                       "expect-text SaveNoticeText \"存档正被另一个窗口使用，本次进度不会保存\"\n"
                       "set-pref moneyNum int 7\n"));
    // The first copy must still be able to save after the second has come and gone. The final
    // 40001 also shows that the 7 set by the second copy did not land on top.
    Prefs::SetInt("moneyNum", 40001);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    EXPECT_EQ(OnDisk(_store, "moneyNum"), "40001");
}

TEST_F(BadSaveFile, AnEmptyFileIsAFreshStore) {
    WriteBytes(_store, "");
    ASSERT_TRUE(Play(_store, std::string(SAVING) + "set-pref moneyNum int 7\n"));
    // A file of no bytes holds nothing to rescue, so it is used as a new store and not treated as
    // damaged.
    EXPECT_TRUE(AsideFiles(_saves.Path()).empty());
    EXPECT_EQ(OnDisk(_store, "moneyNum"), "7");
}

TEST_F(BadSaveFile, AReadOnlyFileShowsTheProgressSaysNothingIsSavedAndStaysAsItWas) {
    WriteBytes(_store, ValidStoreBytes(_dir));
    const std::string before = ReadBytes(_store);
    if (!MakeUnwritable(_store)) GTEST_SKIP() << "this machine cannot make a file read-only";
    // The outcome is kept in a variable so that the file is made writable again before anything is
    // checked; an ASSERT here could leave the test with the file still locked.
    const bool played = Play(_store, std::string(NOT_SAVING) +
                                         "expect-text SaveNoticeText "
                                         "存档无法写入，本次进度不会保存\n"
                                         "expect-pref moneyNum 40000\nset-pref moneyNum int 7\n");
    MakeWritable(_store);
    EXPECT_TRUE(played) << Output();
    EXPECT_TRUE(ReadBytes(_store) == before);
    EXPECT_TRUE(AsideFiles(_saves.Path()).empty());
    EXPECT_NE(Output().find("the file is read-only"), std::string::npos) << Output();
}

TEST_F(BadSaveFile, AReadOnlyFolderSaysNothingIsSaved) {
    WriteBytes(_store, ValidStoreBytes(_dir));
    const std::string before = ReadBytes(_store);
    // The file itself can be written, but no journal can be created beside it, so the game has to
    // notice more than the rights of the store file.
    if (!MakeUnwritable(_saves.Path()))
        GTEST_SKIP() << "this machine cannot make a folder read-only";
    const bool played = Play(
        _store, std::string(NOT_SAVING) + "expect-pref moneyNum 40000\nset-pref moneyNum int 7\n");
    MakeWritable(_saves.Path());
    EXPECT_TRUE(played) << Output();
    EXPECT_TRUE(ReadBytes(_store) == before);
}

TEST_F(BadSaveFile, AFolderWhereTheJournalGoesShowsTheProgressAndSaysNothingIsSaved) {
    WriteBytes(_store, ValidStoreBytes(_dir));
    const std::string before = ReadBytes(_store);
    // A folder already has the name the journal needs, so SQLite cannot create it. The stored
    // 40000 must be readable all the same.
    fs::create_directory(_store + "-wal");
    EXPECT_TRUE(Play(_store, std::string(NOT_SAVING) + "expect-pref moneyNum 40000\n"));
    EXPECT_TRUE(ReadBytes(_store) == before);
    EXPECT_TRUE(fs::is_directory(_store + "-wal"));
}

TEST_F(BadSaveFile, AFolderWhereTheFileShouldBeSaysNothingIsSaved) {
    fs::create_directory(_store);
    EXPECT_TRUE(Play(_store, NOT_SAVING));
    EXPECT_TRUE(fs::is_directory(_store));
}

// In a mount namespace of its own (so nothing stays mounted), a 1 MB tmpfs holds the store
// and a filler that takes every free byte; the game must start, say that nothing is saved,
// and leave the stored progress as it was.
int FullDiskCase(const std::string& disk, const std::string& valid, const std::string& script,
                 const std::string& output) {
    if (unshare(CLONE_NEWNS) != 0) return SKIPPED;
    // A new namespace can still pass its mounts on to the old one, so all of them are made private
    // before the tmpfs is mounted.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return SKIPPED;
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) return SKIPPED;
    const std::string store = disk + "/prefs.sqlite";
    // The store goes in before the filler, while there is still room for it.
    WriteBytes(store, valid);
    {
        int fd = open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        // When no further block of 4096 fits, single bytes use up what is left, until not even one
        // can be written.
        while (write(fd, block.data(), 1) > 0) {
        }
        close(fd);
    }
    const int status = RunGame(store, script, output);
    if (status != 0) return 10 + status;
    // Gives the disk room again before the store is opened for the check.
    fs::remove(disk + "/filler");
    return OnDisk(store, "moneyNum") == "40000" ? 0 : 2;
}

TEST_F(BadSaveFile, AFullDiskStartsTheGameAndSaysNothingIsSaved) {
    const std::string disk = _dir.File("disk");
    fs::create_directory(disk);
    // Made before the fork in the ordinary folder, since it could not be built on a disk without
    // free space.
    const std::string valid = ValidStoreBytes(_dir);
    const std::string script = _dir.File("full.script");
    // The band is checked twice, before and after set-pref, because a failed write must not make
    // the notice go away.
    WriteBytes(script, std::string("advance 4\n") + NOT_SAVING + "expect-pref moneyNum 40000\n" +
                           "set-pref moneyNum int 7\n" + NOT_SAVING + "quit\n");
    const pid_t child = fork();
    // The child alone enters the new namespace, so the mount disappears with it and the test
    // program never sees it. _exit keeps the child from running the clean-up of the fixture it
    // shares by copy.
    if (child == 0) _exit(FullDiskCase(disk, valid, script, _output));
    int status = 0;
    waitpid(child, &status, 0);
    // A child that a signal ended has no exit status, so it counts as a failure and not as a skip.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (code == SKIPPED) GTEST_SKIP() << "this machine does not allow mounting a small tmpfs";
    EXPECT_EQ(code, 0) << Output();
}

}  // namespace
