// The store file itself: one-transaction saves, survival of a killed process, and an
// unreadable file moved aside so the game starts fresh without destroying the old data.
#include "platform/store/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreMedium.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// Runs the preference store against real SQLite files in a scratch folder and judges it by what
// reached the disk. A typical test opens the file through Prefs, sets values, saves, and reads
// them back with OnDisk, or damages the file from outside and opens it again. Prefs is shared by
// the whole process, so the fixture closes it around each test. Where a second holder of the file
// is needed, SqlitePrefs::Open is called directly, and where a process must die without cleaning
// up, a forked child kills itself. The derived fixtures add damaged files, links, unwritable
// places and the browser's copying.
class StoreFile : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    // Runs before the fixture's members are destroyed, so the store lets go of its file while the
    // scratch folder still exists.
    void TearDown() override { Prefs::Close(); }

    /// Files next to the store whose names start with "<store>.corrupt-", main files only.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> found;
        std::string prefix = "prefs.sqlite.corrupt-";
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
            std::string name = entry.path().filename().string();
            // A store set aside together with its write-ahead log would otherwise be counted
            // twice.
            bool sideFile = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with(prefix) && !sideFile) found.push_back(entry.path().string());
        }
        return found;
    }

    QuietLog _quiet;
    ScratchDir _dir;
    // Built from _dir, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::string _path = _dir.File("prefs.sqlite");
};

TEST_F(StoreFile, SaveWritesSetsAndDeletesAsOneTransaction) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // A trigger that refuses one key makes the last write of the next save fail, after
    // the delete and the first set have already run inside the transaction.
    ASSERT_TRUE(ExecOnDisk(_path,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'z' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Prefs::DeleteKey("a");
    Prefs::SetInt("b", 2);
    Prefs::SetInt("z", 26);

    LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains("nothing of this save was written"));
    // The whole save was rolled back: the deleted key is still there, and "b" is missing although
    // its insert had gone through before "z" was refused.
    EXPECT_EQ(OnDisk(_path, "a"), "1");
    EXPECT_EQ(OnDisk(_path, "b"), std::nullopt);
    // A failed save keeps its changes pending, which is why the Save after the trigger is dropped
    // needs no new SetInt or DeleteKey to write all three.
    EXPECT_TRUE(Prefs::HasUnsavedChanges());

    ASSERT_TRUE(ExecOnDisk(_path, "DROP TRIGGER refuse"));
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk(_path, "a"), std::nullopt);
    EXPECT_EQ(OnDisk(_path, "b"), "2");
    EXPECT_EQ(OnDisk(_path, "z"), "26");
}

TEST_F(StoreFile, AKilledProcessKeepsTheSavedValueAndLosesTheUnsavedOne) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser build has no fork; the page test reloads the page instead";
#endif
    pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child must end inside this block. If it returned, it would carry on as a second copy of
    // the test program and run the remaining tests.
    if (child == 0) {
        // The child gets no clean exit: SIGKILL leaves no chance to write anything more.
        bool ok = Prefs::OpenFile(_path);
        Prefs::SetInt("saved", 1);
        // Save stands first so that it runs even when opening failed; ok then holds both results.
        // Exit code 3 tells the parent that the setup failed, and 4 that the signal did not end
        // the child.
        ok = Prefs::Save() && ok;
        Prefs::SetInt("unsaved", 2);
        if (!ok) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Waiting here makes sure the child is gone, and its hold on the file with it, before the
    // parent opens the same store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::GetInt("saved"), 1);
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(StoreFile, OpeningTheSameFileAgainKeepsWhatWasNotSavedYet) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("moneyNum", 300);
    // No Save or Close comes before this second open, so it must neither reload the file over the
    // pending 300 nor take the process's own store for another copy of the game.
    ASSERT_TRUE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 300);
}

TEST_F(StoreFile, TheFileUsesTheJournalModeItsMediumIsSafeWith) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    sqlite3* db = nullptr;
    // A connection of its own asks the file instead of trusting Prefs. WAL mode is recorded in the
    // database file, and DELETE is SQLite's default, so a fresh connection reports either one.
    ASSERT_EQ(sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)),
                 StoreJournalModeName());
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

#ifdef __EMSCRIPTEN__
// The page copies the save folder out file by file between frames: each copy must be a
// whole store on its own, with no journal beside it holding part of a save.
TEST_F(StoreFile, BetweenSavesTheWholeStoreIsInItsOneFile) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    for (int i = 0; i < 3; ++i) {
        Prefs::SetInt("moneyNum", 100 * i);
        ASSERT_TRUE(Prefs::Save());
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with("-journal") || name.ends_with("-wal") ||
                         name.ends_with("-shm"))
                << name << " holds part of the store beside its file";
        }
        // Only the main file is copied, and reading the copy on its own shows that the latest save
        // is complete without any side file.
        const std::string copy = _dir.File("copy.sqlite");
        WriteBytes(copy, ReadBytes(_path));
        EXPECT_EQ(OnDisk(copy, "moneyNum"), std::to_string(100 * i));
        std::filesystem::remove(copy);
    }
}

// The page's copy into IndexedDB, stood in for: each save asks for a copy, and the page
// records whether the last one failed.
class StoreCopiedOut : public StoreFile {
protected:
    void SetUp() override {
        StoreFile::SetUp();
        EM_ASM({
            // No commas here: the macro would split its code at them.
            Module.trioStore = {};
            Module.trioStore.failing = false;
            Module.trioStore.asked = 0;
            Module.trioSyncStore = function() {
                Module.trioStore.asked++;
            };
        });
    }
    void TearDown() override {
        StoreFile::TearDown();
        EM_ASM({
            delete Module.trioStore;
            delete Module.trioSyncStore;
        });
    }
    static void CopiesFail(bool failing) {
        if (failing)
            EM_ASM({ Module.trioStore.failing = true; });
        else
            EM_ASM({ Module.trioStore.failing = false; });
    }
    static int CopiesAsked() {
        return EM_ASM_INT({ return Module.trioStore.asked; });
    }
};

// A save the file took but IndexedDB refused is lost at the next reload: the player must see
// it failing, as with a full disk, until a copy lands again.
TEST_F(StoreCopiedOut, AFailedCopyShowsAsAFailingSaveUntilACopyLands) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("moneyNum", 120);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(CopiesAsked(), 1);
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Saving);

    CopiesFail(true);
    // The state follows the flag at once, with no save in between, so a copy that fails later than
    // its save is still noticed.
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Failing);
    Prefs::SetInt("moneyNum", 130);
    // Save reports on the file alone; whether the copy out of it worked shows only in SavingState.
    EXPECT_TRUE(Prefs::Save()) << "the file itself took the save";
    EXPECT_EQ(CopiesAsked(), 2);
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Failing);

    CopiesFail(false);
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Saving);
}

// A tab that cannot save at all keeps saying why; a failed copy does not hide that.
TEST_F(StoreCopiedOut, AStoreThatCannotBeWrittenKeepsItsOwnReason) {
    ASSERT_FALSE(Prefs::OpenFile(_dir.File("missing-folder/prefs.sqlite")));
    const PrefsSaving why = Prefs::SavingState();
    // If the reason were Saving here, the comparison at the end would not show that a failed copy
    // leaves the store's own reason in place.
    ASSERT_NE(why, PrefsSaving::Saving);
    CopiesFail(true);
    EXPECT_EQ(Prefs::SavingState(), why);
}
#endif

// Makes a valid store with enough rows to span several pages, then breaks one of them.
void WriteDamagedStore(const std::string& path) {
    Prefs::OpenFile(path);
    // 300 values of 100 characters make at least 30000 bytes, enough to fill several pages of 4096
    // bytes.
    for (int i = 0; i < 300; ++i) {
        Prefs::SetString("key" + std::to_string(i),
                         std::string(100, static_cast<char>('a' + i % 26)));
    }
    // Closing writes the pending rows and brings them into the main file, which is then read and
    // changed as plain bytes.
    Prefs::Close();
    std::string bytes = ReadBytes(path);
    // Bytes 4096 to 8191 are the second page when pages are 4096 bytes. The first page, with the
    // file header and the schema, stays whole, so the file still looks like a database until its
    // rows are read.
    for (size_t i = 4096; i < 8192 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
}

struct UnreadableCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the path is
    // all they get.
    void (*make)(const std::string& path);
};

class UnreadableStoreFile : public StoreFile,
                            public ::testing::WithParamInterface<UnreadableCase> {};

const UnreadableCase UNREADABLE_CASES[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         // The length is given because the text has a zero byte in it: 19 characters, the zero and
         // three more bytes make 23. Without it the string would stop at the zero.
         WriteBytes(path,
                    std::string("this is no database\0\x01\x02\xff", 23) + std::string(5000, 'x'));
     }},
    {"ForeignSchema",
     [](const std::string& path) {
         // A healthy SQLite file whose prefs table has other columns. It opens without error, so
         // the store must look at the schema to see that it is not its own.
         ExecOnDisk(path, "CREATE TABLE prefs(name TEXT, amount INTEGER)");
         ExecOnDisk(path, "INSERT INTO prefs VALUES('gold', 10)");
     }},
    {"DamagedPage", WriteDamagedStore},
    {"ForeignWithoutAPrefsTable",
     [](const std::string& path) {
         ExecOnDisk(path, "CREATE TABLE scores(name TEXT, points INTEGER)");
         ExecOnDisk(path, "INSERT INTO scores VALUES('ann', 30000)");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableStoreFile, ::testing::ValuesIn(UNREADABLE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnreadableStoreFile, IsMovedAsideUnchangedAndTheGameStartsFresh) {
    GetParam().make(_path);
    std::string oldBytes = ReadBytes(_path);
    ASSERT_FALSE(oldBytes.empty());

    LogCapture log;
    // Opening succeeds although the old file was unusable, because a new store takes its place
    // under the same path.
    ASSERT_TRUE(Prefs::OpenFile(_path));
    EXPECT_TRUE(Prefs::Entries().empty());
    Prefs::SetInt("moneyNum", 5);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk(_path, "moneyNum"), "5");

    std::vector<std::string> aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == oldBytes) << "the moved-aside file was changed";
    // Exactly one line of each kind: the player's log names the file and its new place once, not
    // once per failed step.
    EXPECT_EQ(log.Count("the store file " + _path + " cannot be read"), 1);
    EXPECT_EQ(log.Count("moved it aside to " + aside[0]), 1);
}

TEST_F(StoreFile, EachUnreadableFileGetsItsOwnAsideName) {
    WriteBytes(_path, "first broken file");
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::Close();
    WriteBytes(_path, "second broken file");
    // Both files are moved within moments of each other, so a name made from a coarse clock alone
    // could collide and overwrite the first.
    ASSERT_TRUE(Prefs::OpenFile(_path));

    std::vector<std::string> contents;
    for (const std::string& file : MovedAside())
        contents.push_back(ReadBytes(file));
    // A directory is listed in no fixed order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(StoreFile, AFolderThatDoesNotExistLeavesTheStoreInMemory) {
    std::string path = _dir.File("missing/prefs.sqlite");
    LogCapture log;
    // False means that nothing will reach a file, not that Prefs is unusable: the set and get
    // below still work in memory.
    EXPECT_FALSE(Prefs::OpenFile(path));
    EXPECT_TRUE(log.Contains("cannot open the store file " + path));
    EXPECT_EQ(Prefs::Location(), "memory");
    Prefs::SetInt("a", 1);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_TRUE(MovedAside().empty());
}

struct MistypedRowCase {
    const char* name;
    // SQL pasted in after the key, giving the type and then the value: "1, 'not a number'" is a
    // text in a row marked as a whole number.
    const char* row;   // the values of the bad row of key "lang"
    const char* kept;  // the text its copy holds
    const char* why;   // what the log line says of it
};

// The type codes in these rows are 1 for int, 2 for float and 3 for string. The last case has the
// right type but a value above 2147483647, the largest a 32-bit int holds.
const MistypedRowCase MISTYPED_ROWS[] = {
    {"TextUnderTheIntType", "1, 'not a number'", "not a number",
     "is stored as type 1 but holds a text"},
    {"NumberUnderTheStringType", "3, 42", "42", "is stored as type 3 but holds a whole number"},
    {"BytesUnderTheFloatType", "2, x'6869'", "hi", "is stored as type 2 but holds bytes"},
    {"UnknownType", "9, 'zh'", "zh", "has the unknown type 9"},
    {"IntBeyond32Bits", "1, 9000000000", "9000000000", "is a whole number beyond 32 bits"},
};

class MistypedRow : public StoreFile, public ::testing::WithParamInterface<MistypedRowCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, MistypedRow, ::testing::ValuesIn(MISTYPED_ROWS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MistypedRow, IsKeptAsideOnceAndTheKeyLoadsItsDefault) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("good", 1);
    // Close writes pending changes too, so "good" is on disk without a Save. This first open also
    // creates the table that the bad row is inserted into.
    Prefs::Close();
    ASSERT_TRUE(ExecOnDisk(
        _path, (std::string("INSERT INTO prefs VALUES('lang', ") + GetParam().row + ")").c_str()));

    {
        LogCapture log;
        // One bad row does not condemn the file: it opens, the good row loads, and nothing is
        // moved aside, as the last check confirms.
        ASSERT_TRUE(Prefs::OpenFile(_path));
        EXPECT_EQ(Prefs::GetInt("good"), 1);
        EXPECT_FALSE(Prefs::HasKey("lang"));
        EXPECT_EQ(Prefs::GetString("lang_corrupt"), GetParam().kept);
        // No Save has been called since the open, so the copy must have been written while
        // loading; otherwise a crash now could lose the text.
        EXPECT_EQ(OnDisk(_path, "lang_corrupt"), GetParam().kept) << "the copy is not on disk";
        EXPECT_TRUE(log.Contains("Prefs: skipped the unreadable value of key \"lang\" in " + _path +
                                 " (" + GetParam().why + "); its text is kept under lang_corrupt"));
        Prefs::SetString("lang", "en");  // the game's first save of the key
        Prefs::Close();
    }
    // The same damage again keeps its text once; another text gets a copy of its own.
    ASSERT_TRUE(ExecOnDisk(
        _path, (std::string("INSERT OR REPLACE INTO prefs VALUES('lang', ") + GetParam().row + ")")
                   .c_str()));
    // The same text is already under lang_corrupt, so this load must find it there and not make a
    // second copy, or every damaged start would add a key.
    ASSERT_TRUE(Prefs::OpenFile(_path));
    EXPECT_FALSE(Prefs::HasKey("lang_corrupt_2"));
    Prefs::Close();
    ASSERT_TRUE(ExecOnDisk(_path, "INSERT OR REPLACE INTO prefs VALUES('lang', 7, 'other')"));
    ASSERT_TRUE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::GetString("lang_corrupt"), GetParam().kept);
    EXPECT_EQ(Prefs::GetString("lang_corrupt_2"), "other");
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(StoreFile, NotANumberFloatsSurviveARestart) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    // SQLite stores a NaN bound as a floating-point value as NULL, so the store needs another way
    // of writing it for it to come back.
    Prefs::SetFloat("odd", std::nanf(""));
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(_path));
    // The default is an ordinary number on purpose: if the key had been lost, 1.0 would come back
    // and the check would fail.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("odd", 1.0f)));
}

// ------------------------------------------------------------------ Who may write the file

TEST_F(StoreFile, ASecondCopyOnTheSameFileRunsInMemoryAndSaysSo) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("moneyNum", 40000);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Saving);

    // The first copy's lock: another open of the same file, as a second game would do.
    PrefsSaving why = PrefsSaving::Saving;
    LogCapture log;
    // This opens the file a second time from the same process, so the refusal cannot rest on a
    // lock that ignores its own process. The reason comes back through the pointer.
    EXPECT_EQ(SqlitePrefs::Open(_path, &why), nullptr);
    EXPECT_EQ(why, PrefsSaving::InUseElsewhere);
    EXPECT_TRUE(log.Contains("is in use by another running copy of the game"));
}

// Three other names for one file. A symbolic link and a ".." path can be resolved to the original
// path, but a hard link is an equal name and is recognised only by the identity of the file.
enum class Link { Symbolic, Hard, DotDotPath };

class StoreReachedThroughALink : public StoreFile, public ::testing::WithParamInterface<Link> {};

INSTANTIATE_TEST_SUITE_P(Kinds, StoreReachedThroughALink,
                         ::testing::Values(Link::Symbolic, Link::Hard, Link::DotDotPath));

TEST_P(StoreReachedThroughALink, IsASecondCopyThatShowsTheProgressAndWritesNothing) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser page has one store and no links to it";
#endif
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("moneyNum", 40000);
    ASSERT_TRUE(Prefs::Save());
    // The ".." path needs this folder to exist, since the system looks up "sub" before stepping
    // back out of it.
    std::filesystem::create_directory(_dir.File("sub"));
    std::string other;
    switch (GetParam()) {
        case Link::Symbolic:
            other = _dir.File("link.sqlite");
            std::filesystem::create_symlink(_path, other);
            break;
        case Link::Hard:
            other = _dir.File("hard.sqlite");
            std::filesystem::create_hard_link(_path, other);
            break;
        case Link::DotDotPath:
            other = _dir.File("sub/../prefs.sqlite");
            break;
    }

    // Starts as the opposite of the expected answer, so the check fails if Open returns without
    // giving a reason.
    PrefsSaving why = PrefsSaving::Saving;
    LogCapture log;
    EXPECT_EQ(SqlitePrefs::Open(other, &why), nullptr);
    EXPECT_EQ(why, PrefsSaving::InUseElsewhere);
    EXPECT_TRUE(log.Contains("is in use by another running copy of the game"));
    Prefs::SetInt("moneyNum", 50000);  // the first copy saves on as before
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk(_path, "moneyNum"), "50000");
}

TEST_F(StoreFile, TheSecondCopyShowsTheStoredProgressButNeverWritesIt) {
    // Holds the file for as long as this pointer lives, which is to the end of the test, and so
    // plays the other running copy.
    std::unique_ptr<SqlitePrefs> first = SqlitePrefs::Open(_path);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Commit({{"moneyNum", PrefValue(40000)}}));

    // The open is refused, yet the stored values are loaded into memory, so the player sees 40000
    // rather than an empty game.
    EXPECT_FALSE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::InUseElsewhere);
    EXPECT_EQ(Prefs::Location(), "memory");
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 40000);
    Prefs::SetInt("moneyNum", 80000);
    Prefs::Save();
    // Closing would normally write pending changes, so the second copy must hold back here as well
    // as in Save.
    Prefs::Close();
    EXPECT_EQ(OnDisk(_path, "moneyNum"), "40000");
}

#ifdef __EMSCRIPTEN__
// In a browser the page holds the saves' lock for its tab (trio-page.js); a tab that did not
// get it, because another tab of the game has it, must never write the store.
TEST_F(StoreFile, ATabWithoutThePagesLockShowsTheProgressButNeverWritesIt) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("moneyNum", 40000);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    // With no such object the store opens normally, as it did above; an object with held set to
    // false means that another tab has the lock.
    EM_ASM({ Module.trioStoreLock = {held : false}; });
    EXPECT_FALSE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::InUseElsewhere);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 40000);
    Prefs::SetInt("moneyNum", 80000);
    Prefs::Save();
    Prefs::Close();
    // Removed again so that the open below, and the tests after this one, find the page as it was.
    EM_ASM({ delete Module.trioStoreLock; });

    EXPECT_EQ(OnDisk(_path, "moneyNum"), "40000");
    EXPECT_TRUE(Prefs::OpenFile(_path));  // the lock is the page's: once it has it, it saves
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Saving);
}
#endif

TEST_F(StoreFile, TheLockGoesWithTheProcessEvenWhenItIsKilled) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no fork in a browser build; the browser itself drops a crashed tab's lock";
#endif
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!Prefs::OpenFile(_path)) _exit(3);
        // The child dies with the store open and nothing released by hand, so a lock kept as a
        // mere marker file would stay behind and block the parent.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Saving);
}

TEST_F(StoreFile, AReadOnlyFileIsNotOpenedButItsProgressIsShown) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    Prefs::SetInt("moneyNum", 7);
    Prefs::Close();  // checkpoints the WAL into the main file
    if (!MakeUnwritable(_path)) GTEST_SKIP() << "this machine cannot make a file read-only";
    // Read after closing and after the permission change, so any later difference must come from
    // the refused open or from the close that follows it.
    const std::string before = ReadBytes(_path);

    LogCapture log;
    EXPECT_FALSE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::CannotWrite);
    EXPECT_TRUE(log.Contains("the file is read-only"));
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 7);
    Prefs::SetInt("moneyNum", 8);
    // The changed 8 is still pending here, and closing has to drop it instead of writing it to the
    // file.
    Prefs::Close();
    MakeWritable(_path);
    EXPECT_TRUE(ReadBytes(_path) == before);
    EXPECT_TRUE(MovedAside().empty());
}

enum class Unwritable { ReadOnlyFolder, FolderWhereTheJournalGoes };

class StoreUnwritableAtStart : public StoreFile, public ::testing::WithParamInterface<Unwritable> {
protected:
    // Makes the store's folder or journal unusable; false when this machine cannot.
    bool Break() {
        if (GetParam() == Unwritable::ReadOnlyFolder) return MakeUnwritable(_saves);
        // A folder sits at the name SQLite would use for its write-ahead log, so the log cannot be
        // created although the store file itself has normal permissions.
        return std::filesystem::create_directory(_store + "-wal");
    }
    void Mend() {
        if (GetParam() == Unwritable::ReadOnlyFolder) {
            MakeWritable(_saves);
        } else {
            // Undoes Break; remove deletes a folder only while it is empty, as this one is.
            std::filesystem::remove(_store + "-wal");
        }
    }
    std::string _saves = _dir.File("saves");
    // Uses _saves, so it has to be declared after it.
    std::string _store = _saves + "/prefs.sqlite";
};

INSTANTIATE_TEST_SUITE_P(Cases, StoreUnwritableAtStart,
                         ::testing::Values(Unwritable::ReadOnlyFolder,
                                           Unwritable::FolderWhereTheJournalGoes));

TEST_P(StoreUnwritableAtStart, ShowsTheProgressAndSavesTheRunOnTopOnceItCanBeWritten) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser page's files have no permissions or journal files";
#endif
    std::filesystem::create_directory(_saves);
    ASSERT_TRUE(Prefs::OpenFile(_store));
    Prefs::SetInt("moneyNum", 30000);
    Prefs::SetInt("guide", 1);
    Prefs::Close();
    if (!Break()) GTEST_SKIP() << "this machine cannot make a folder read-only";

    EXPECT_FALSE(Prefs::OpenFile(_store));
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::CannotWrite);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 30000) << "the player sees an empty save";
    Prefs::SetInt("moneyNum", 30100);
    // Save succeeds because the run lives in memory for now; the trouble shows in SavingState and
    // not in this result.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::RetryFile());
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::CannotWrite);

    Mend();
    // Something newer reached the file meanwhile; this run never changed that key.
    ASSERT_TRUE(ExecOnDisk(_store, "UPDATE prefs SET value = 2 WHERE key = 'guide'"));
    // Retrying writes just the keys this run changed on top of what the file holds now. The file
    // began with money 30000 and guide 1; the run made money 30100 and something else made guide
    // 2, so the result is 30100 and 2, in memory as on disk.
    EXPECT_TRUE(Prefs::RetryFile());
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Saving);
    EXPECT_EQ(Prefs::GetInt("guide"), 2);
    EXPECT_EQ(OnDisk(_store, "moneyNum"), "30100");
    EXPECT_EQ(OnDisk(_store, "guide"), "2") << "the older value of this run's start came back";
    Prefs::SetInt("moneyNum", 30200);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk(_store, "moneyNum"), "30200");
}

TEST_F(StoreFile, APathThatIsAFolderCannotBeWritten) {
    std::filesystem::create_directory(_path);
    EXPECT_FALSE(Prefs::OpenFile(_path));
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::CannotWrite);
    // A folder in the store's place is left alone: it is not treated as a damaged store to be
    // moved aside.
    EXPECT_TRUE(std::filesystem::is_directory(_path));
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(StoreFile, AFailedSaveIsShownUntilTheNextSaveGoesThrough) {
    ASSERT_TRUE(Prefs::OpenFile(_path));
    // With no WHEN clause the trigger refuses every insert, so the save fails although the file is
    // open and healthy.
    ASSERT_TRUE(ExecOnDisk(_path,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    Prefs::SetInt("moneyNum", 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Failing);
    ASSERT_TRUE(ExecOnDisk(_path, "DROP TRIGGER refuse"));
    EXPECT_TRUE(Prefs::Save());  // the pending change goes through now
    EXPECT_EQ(Prefs::SavingState(), PrefsSaving::Saving);
    EXPECT_EQ(OnDisk(_path, "moneyNum"), "1");
}

// ------------------------------------------------------------------ Moving aside

TEST_F(StoreFile, AMovedAsideStoreKeepsTheCommitsOfItsWriteAheadLog) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's store journals with DELETE, not a write-ahead log";
#endif
    // A foreign program's store whose newest rows are only in its WAL (killed before it
    // could checkpoint), so the set-aside file is complete only together with its WAL.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(_path.c_str(), &db);
        // The table has the name the store uses but other columns, so opening it later must end in
        // moving it aside. The rows are committed into the log, and the kill below prevents the
        // checkpoint of a normal close.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE prefs(name TEXT, amount INTEGER);"
                     "INSERT INTO prefs VALUES('gold', 10);",
                     nullptr, nullptr, nullptr);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without a log left behind, the test would pass without having tried the move of two files.
    ASSERT_TRUE(std::filesystem::exists(_path + "-wal"));

    ASSERT_TRUE(Prefs::OpenFile(_path));
    std::vector<std::string> aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    // SQLite finds a log by the name of its main file plus "-wal", so both must be moved under the
    // same new name, or the 10 read below would be lost.
    EXPECT_TRUE(std::filesystem::exists(aside[0] + "-wal"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(aside[0].c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT amount FROM prefs WHERE name = 'gold'", -1, &select, nullptr);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 10);
    sqlite3_finalize(select);
    sqlite3_close(db);
}

TEST_F(StoreFile, AJournalWithoutItsStoreFileIsMovedAsideWithItsCommits) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's store journals with DELETE, not a write-ahead log";
#endif
    // A store killed before it could checkpoint, whose main file is then lost: the WAL alone
    // holds the commits.
    const std::string elsewhere = _dir.File("killed.sqlite");
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::unique_ptr<SqlitePrefs> store = SqlitePrefs::Open(elsewhere);
        // Exit code 3 reports a failed setup, which the WIFSIGNALED check in the parent then
        // catches.
        if (!store || !store->Commit({{"moneyNum", PrefValue(30000)}})) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string journal = ReadBytes(elsewhere + "-wal");
    ASSERT_FALSE(journal.empty());
    WriteBytes(_path + "-wal", journal);

    LogCapture log;
    ASSERT_TRUE(Prefs::OpenFile(_path));
    // The new store starts empty: the old log must be out of the way before the file is created,
    // so that it is not taken for the new store's own.
    EXPECT_TRUE(Prefs::Entries().empty());
    EXPECT_TRUE(log.Contains("found the journal " + _path + "-wal without its store file"));
    std::vector<std::string> kept;
    // MovedAside leaves out names ending in "-wal", and the log is just what is looked for here,
    // so the folder is searched directly.
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
        const std::string name = entry.path().string();
        if (name.find("prefs.sqlite.corrupt-") != std::string::npos) kept.push_back(name);
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].ends_with("-wal"));
    EXPECT_TRUE(ReadBytes(kept[0]) == journal) << "the kept journal differs";
}

}  // namespace
