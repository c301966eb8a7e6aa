// The store under kill -9: a child process saves known values as fast as it can and is
// killed at random points, hundreds of times, reaching the file by its name, a symbolic link
// or a hard link. No value whose save returned may be lost, a save is all or nothing, a row
// that does not read is kept aside whole or not at all, and the store opens clean after
// every kill. A run that could not write the file at start, and saves on top of it once it
// can, is killed the same way. A start that moves another program's database or an orphan journal
// aside is killed at random points too: the file is never lost.
//
// TRIO_STORE_KILLS sets the number of kills (scripts/killtest runs thousands); the random
// delays come from a fixed seed, and what is checked holds whatever the timing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/store/Prefs.h"
#include "platform/store/StoreTestSupport.h"

namespace {

constexpr int SLOTS = 16;             // values the child cycles through
constexpr int DEFAULT_KILLS = 300;    // the suite's share; scripts/killtest runs more
constexpr int MAX_DELAY_US = 25'000;  // a kill comes within this after the start

int Kills() {
    const char* text = std::getenv("TRIO_STORE_KILLS");
    const int kills = text ? std::atoi(text) : DEFAULT_KILLS;
    return kills > 0 ? kills : DEFAULT_KILLS;
}

std::string Blob(int n) {
    // Big enough that one save spans several pages of the file.
    return std::string(3000, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

// The child: continues the count where the store stands, saves each step and reports every
// step whose save returned through the pipe. Never returns.
[[noreturn]] void SaveUntilKilled(const std::string& path, int reportFd) {
    Log::SetEchoToStderr(false);
    if (!Prefs::OpenFile(path)) _exit(3);
    for (int n = Prefs::GetInt("n") + 1;; ++n) {
        Prefs::SetInt("n", n);
        Prefs::SetInt("slot" + std::to_string(n % SLOTS), n);
        Prefs::SetString("blob", Blob(n));
        if (!Prefs::Save()) _exit(4);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

// The highest step the child reported as saved (0 when none).
int LastReported(int readFd) {
    int last = 0, n = 0;
    while (read(readFd, &n, sizeof n) == sizeof n)
        last = n;
    return last;
}

/// How a child ended that was killed while it ran.
struct KilledChild {
    bool waited = false;   // it was started, killed and waited for
    int status = 0;        // waitpid's status
    int lastReported = 0;  // the highest step it reported as saved
};

/// Runs `child` (given the write end of a pipe; it never returns) in a forked process, lets
/// it run while `meanwhile` does, then kills it.
template <typename Child, typename Meanwhile>
KilledChild KillWhileRunning(Child child, Meanwhile meanwhile) {
    KilledChild out;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return out;
    const pid_t pid = fork();
    if (pid == -1) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return out;
    }
    if (pid == 0) {
        close(pipeFds[0]);
        child(pipeFds[1]);
    }
    close(pipeFds[1]);
    meanwhile();
    kill(pid, SIGKILL);
    out.waited = waitpid(pid, &out.status, 0) == pid;
    out.lastReported = LastReported(pipeFds[0]);
    close(pipeFds[0]);
    return out;
}

bool AnythingMovedAside(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

// How the saving child reaches the store. The checks read a symbolic link's store by its own
// name, a hard link's through the same link: SQLite names the journal after the path it
// opens, so commits a kill leaves in the journal are found only under that name.
enum class Reach { Directly, SymbolicLink, HardLink };

class StoreUnderKill : public ::testing::TestWithParam<Reach> {};

std::string ReachName(const ::testing::TestParamInfo<Reach>& info) {
    constexpr const char* NAMES[] = {"Directly", "SymbolicLink", "HardLink"};
    return NAMES[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Paths, StoreUnderKill,
                         ::testing::Values(Reach::Directly, Reach::SymbolicLink, Reach::HardLink),
                         ReachName);

// Whether the text of a row that does not read ("lang", type 9, "zh") is still on disk, as
// the row itself or as its kept copy.
bool MistypedTextKept(const std::string& path) {
    return OnDisk(path, "lang") == "zh" || OnDisk(path, "lang_corrupt") == "zh";
}

TEST_P(StoreUnderKill, NoSavedValueIsLostAndTheStoreOpensCleanAfterEveryKill) {
    QuietLog quiet;
    ScratchDir dir;
    const std::string path = dir.File("prefs.sqlite");
    std::string childPath = path;
    std::mt19937 random(18);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_US);
    // The links share the suite's kills with the direct path.
    const int kills = GetParam() == Reach::Directly ? Kills() : std::max(1, Kills() / 3);
    int highestSaved = 0, lost = 0, mistyped = 0;
    for (int round = 0; round < kills; ++round) {
        if (round == 0 && GetParam() != Reach::Directly) {
            ASSERT_TRUE(Prefs::OpenFile(path));
            Prefs::Close();
            childPath = dir.File("link.sqlite");
            if (GetParam() == Reach::SymbolicLink) {
                std::filesystem::create_symlink(path, childPath);
            } else {
                std::filesystem::create_hard_link(path, childPath);
            }
        }
        // Now and then a row that does not read: keeping it aside must survive a kill too.
        const bool plantMistyped = round % 7 == 3;
        if (plantMistyped) {
            ASSERT_TRUE(
                ExecOnDisk(childPath, "INSERT OR REPLACE INTO prefs VALUES('lang', 9, 'zh')"));
            ++mistyped;
        }
        const std::chrono::microseconds wait(delay(random));
        const KilledChild killed =
            KillWhileRunning([&](int reportFd) { SaveUntilKilled(childPath, reportFd); },
                             [&] { std::this_thread::sleep_for(wait); });
        ASSERT_TRUE(killed.waited) << "the child could not be started or waited for";
        ASSERT_TRUE(WIFSIGNALED(killed.status))
            << "the child stopped by itself with " << WEXITSTATUS(killed.status);
        highestSaved = std::max(highestSaved, killed.lastReported);

        const std::string checkPath = GetParam() == Reach::HardLink ? childPath : path;
        if (mistyped > 0) {
            EXPECT_TRUE(MistypedTextKept(checkPath)) << "kill " << round << " lost a kept text";
        }
        LogCapture log;
        ASSERT_TRUE(Prefs::OpenFile(checkPath)) << "kill " << round;
        ASSERT_FALSE(AnythingMovedAside(dir.Path())) << "kill " << round << " damaged the store";
        const int n = Prefs::GetInt("n");
        if (n < highestSaved) ++lost;
        EXPECT_GE(n, highestSaved) << "kill " << round << " lost saved steps";
        // One save is all or nothing: every value written with step n is there with it.
        if (n > 0) {
            EXPECT_EQ(Prefs::GetString("blob"), Blob(n)) << "kill " << round;
            EXPECT_EQ(Prefs::GetInt("slot" + std::to_string(n % SLOTS)), n) << "kill " << round;
        }
        if (mistyped > 0) {
            EXPECT_EQ(Prefs::GetString("lang_corrupt"), "zh") << "kill " << round;
        }
        Prefs::Close();
    }
    std::cout << "[ kill test ] " << kills << " kills, " << highestSaved << " saves reported, "
              << mistyped << " rows that do not read planted, " << lost
              << " kills lost a saved value" << std::endl;
}

// The child of a store that cannot be written at start (a folder where its journal goes):
// it plays on from what the file showed, tries the file again after every step, and once
// the file takes the run it saves each step there and reports it. Never returns.
[[noreturn]] void SaveOnceWritable(const std::string& path, int reportFd) {
    Log::SetEchoToStderr(false);
    Prefs::OpenFile(path);
    for (int n = Prefs::GetInt("n") + 1;; ++n) {
        Prefs::SetInt("n", n);
        Prefs::SetInt("slot" + std::to_string(n % SLOTS), n);
        Prefs::SetString("blob", Blob(n));
        const bool waiting = Prefs::SavingState() == PrefsSaving::CannotWrite;
        const bool saved = waiting ? Prefs::RetryFile() : Prefs::Save();
        if (saved && write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

TEST(StoreUnwritableAtStartUnderKill, TheRunSavedOnTopOnceWritableLosesNothingSavedBefore) {
    QuietLog quiet;
    ScratchDir dir;
    const std::string path = dir.File("prefs.sqlite");
    std::mt19937 random(26);
    std::uniform_int_distribution<int> delay(0, 8'000);
    const int kills = std::max(1, Kills() / 3);
    int highestSaved = 0, lost = 0;
    ASSERT_TRUE(Prefs::OpenFile(path));
    Prefs::Close();
    for (int round = 0; round < kills; ++round) {
        // The last check closed the store cleanly, so no journal is left to stand in the way.
        ASSERT_TRUE(std::filesystem::create_directory(path + "-wal")) << "round " << round;
        const std::chrono::microseconds beforeMending(delay(random));
        const std::chrono::microseconds afterMending(delay(random));
        const KilledChild killed = KillWhileRunning(
            [&](int reportFd) { SaveOnceWritable(path, reportFd); },
            [&] {
                std::this_thread::sleep_for(beforeMending);
                std::filesystem::remove(path + "-wal");  // the folder is mended while it runs
                std::this_thread::sleep_for(afterMending);
            });
        ASSERT_TRUE(killed.waited) << "the child could not be started or waited for";
        highestSaved = std::max(highestSaved, killed.lastReported);

        ASSERT_TRUE(Prefs::OpenFile(path)) << "kill " << round;
        ASSERT_FALSE(AnythingMovedAside(dir.Path())) << "kill " << round << " damaged the store";
        const int n = Prefs::GetInt("n");
        if (n < highestSaved) ++lost;
        EXPECT_GE(n, highestSaved) << "kill " << round << " lost saved steps";
        if (n > 0) {
            EXPECT_EQ(Prefs::GetString("blob"), Blob(n)) << "kill " << round;
            EXPECT_EQ(Prefs::GetInt("slot" + std::to_string(n % SLOTS)), n) << "kill " << round;
        }
        Prefs::Close();
    }
    std::cout << "[ kill test ] " << kills << " kills of a run that could not write at start, "
              << highestSaved << " saves reported, " << lost << " kills lost a saved value"
              << std::endl;
}

// What a start finds that it must move aside before it makes a fresh store.
enum class Found { ForeignDatabase, OrphanJournal };

class MoveAsideUnderKill : public ::testing::TestWithParam<Found> {};

std::string FoundName(const ::testing::TestParamInfo<Found>& info) {
    return info.param == Found::ForeignDatabase ? "ForeignDatabase" : "OrphanJournal";
}

INSTANTIATE_TEST_SUITE_P(Files, MoveAsideUnderKill,
                         ::testing::Values(Found::ForeignDatabase, Found::OrphanJournal),
                         FoundName);

// Whether some file in the folder holds exactly these bytes.
bool SomeFileHolds(const std::string& folder, const std::string& bytes) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && ReadBytes(entry.path().string()) == bytes) return true;
    }
    return false;
}

TEST_P(MoveAsideUnderKill, AKillWhileTheFileGoesAsideNeverLosesIt) {
    QuietLog quiet;
    ScratchDir source;
    // The bytes to keep: another program's database, or the journal of a store whose main
    // file is gone (made by a child killed before its checkpoint).
    std::string bytes;
    const std::string made = source.File("made.sqlite");
    if (GetParam() == Found::ForeignDatabase) {
        ASSERT_TRUE(ExecOnDisk(made,
                               "CREATE TABLE scores(name TEXT, points INTEGER);"
                               "INSERT INTO scores VALUES('ann', 30000)"));
        bytes = ReadBytes(made);
    } else {
        const pid_t child = fork();
        if (child == 0) {
            Prefs::OpenFile(made);
            Prefs::SetInt("moneyNum", 30000);
            Prefs::Save();
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        bytes = ReadBytes(made + "-wal");
    }
    ASSERT_FALSE(bytes.empty());
    std::mt19937 random(25);
    std::uniform_int_distribution<int> delay(0, 3'000);
    const int kills = std::max(1, Kills() / 3);
    int moved = 0;
    for (int round = 0; round < kills; ++round) {
        ScratchDir dir;
        const std::string path = dir.File("prefs.sqlite");
        WriteBytes(GetParam() == Found::ForeignDatabase ? path : path + "-wal", bytes);
        const std::chrono::microseconds wait(delay(random));
        const KilledChild killed =
            KillWhileRunning([&](int reportFd) { SaveUntilKilled(path, reportFd); },
                             [&] { std::this_thread::sleep_for(wait); });
        ASSERT_TRUE(killed.waited) << "the child could not be started or waited for";
        ASSERT_TRUE(SomeFileHolds(dir.Path(), bytes)) << "kill " << round << " lost the file";
        // The next start finishes what the killed one began and still keeps the file.
        ASSERT_TRUE(Prefs::OpenFile(path)) << "kill " << round;
        Prefs::Close();
        ASSERT_TRUE(SomeFileHolds(dir.Path(), bytes)) << "kill " << round << " lost the file";
        moved += AnythingMovedAside(dir.Path()) ? 1 : 0;
    }
    EXPECT_EQ(moved, kills) << "every start keeps the file aside";
    std::cout << "[ kill test ] " << kills << " kills while moving aside, none lost the file"
              << std::endl;
}

}  // namespace
