// Prefs through both backends: the same game-facing behaviour over the store file and its
// in-memory twin, including what survives a restart.
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/store/MemoryPrefs.h"

namespace {

// Runs the same Prefs calls over a SQLite file and over an in-memory map, so both must behave
// alike. The fixture opens the chosen backend before each test and closes it afterwards. Tests
// write through Prefs, then look either through Prefs, which sees pending changes, or straight
// into storage, which changes only on a save or a clean close. Prefs is reached through static
// calls, so its state is shared by the whole process and has to be closed between tests.
enum class BackendKind { Memory, Sqlite };

class PrefsOnBothBackends : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Prefs::Close(); }

    void Open() {
        if (GetParam() == BackendKind::Memory) {
            Prefs::UseBackend(std::make_unique<MemoryPrefs>(_memoryDisk));
        } else {
            ASSERT_TRUE(Prefs::OpenFile(_path));
        }
    }

    /// A clean close and a new start over the same storage.
    void Restart() {
        // Closing first matters: it writes pending changes and lets go of the storage before Open
        // takes it again.
        Prefs::Close();
        Open();
    }

    /// The key's value as text in storage (what a crash right now would keep).
    std::optional<std::string> Stored(const std::string& key) const {
        // Both branches go around Prefs, by a separate SQLite connection or by the map itself, so
        // a pending write does not show up here.
        if (GetParam() == BackendKind::Sqlite) return OnDisk(_path, key);
        auto it = _memoryDisk->find(key);
        if (it == _memoryDisk->end()) return std::nullopt;
        return PrefValueText(it->second);
    }

    QuietLog _quiet;
    ScratchDir _dir;
    // Initialised from _dir, so it must stay declared after it.
    std::string _path = _dir.File("prefs.sqlite");
    // The fixture holds its own reference, so the contents outlive the backend handed to Prefs and
    // a restart finds them again.
    std::shared_ptr<PrefsMap> _memoryDisk = std::make_shared<PrefsMap>();
};

// Each TEST_P below runs once per backend, with the backend's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsOnBothBackends,
                         ::testing::Values(BackendKind::Memory, BackendKind::Sqlite),
                         [](const auto& info) {
                             return info.param == BackendKind::Memory ? "Memory" : "Sqlite";
                         });

TEST_P(PrefsOnBothBackends, EachKeyAnswersOnlyItsOwnTypeAndDefaultsOtherwise) {
    Prefs::SetInt("moneyNum", -42);
    Prefs::SetFloat("timeGain", 1.5f);
    Prefs::SetString("lang", "zh");

    EXPECT_EQ(Prefs::GetInt("moneyNum", 7), -42);
    // A mismatched type yields the caller's default, 7, and not the stored -42 converted to float.
    EXPECT_EQ(Prefs::GetFloat("moneyNum", 7.0f), 7.0f);
    EXPECT_EQ(Prefs::GetString("moneyNum", "d"), "d");

    EXPECT_EQ(Prefs::GetFloat("timeGain", 7.0f), 1.5f);
    EXPECT_EQ(Prefs::GetInt("timeGain", 7), 7);
    EXPECT_EQ(Prefs::GetString("timeGain", "d"), "d");

    EXPECT_EQ(Prefs::GetString("lang", "d"), "zh");
    EXPECT_EQ(Prefs::GetInt("lang", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("lang", 7.0f), 7.0f);

    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetFloat("absent", 1.0f), 1.0f);
    EXPECT_EQ(Prefs::GetString("absent", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_TRUE(Prefs::HasKey("lang"));
}

TEST_P(PrefsOnBothBackends, WritingAnotherTypeReplacesTheKeyAndItsType) {
    Prefs::SetInt("guide", 1);
    Prefs::SetString("guide", "yes");
    ASSERT_TRUE(Prefs::Save());
    Restart();
    // The default -1 differs from the old value 1, so a leftover int entry would be noticed.
    EXPECT_EQ(Prefs::GetInt("guide", -1), -1);
    EXPECT_EQ(Prefs::GetString("guide"), "yes");
}

TEST_P(PrefsOnBothBackends, UnsavedWritesStayOffStorageUntilSave) {
    Prefs::SetInt("moneyNum", 500);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 500);
    EXPECT_EQ(Stored("moneyNum"), std::nullopt);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());

    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Stored("moneyNum"), "500");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_P(PrefsOnBothBackends, SavedValuesComeBackWithTheirTypesAfterARestart) {
    Prefs::SetInt("moneyNum", 2147483647);
    Prefs::SetFloat("attackBouns", 0.1f);
    Prefs::SetString("Kovani_Prop", R"({"20000001":5})");
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 2147483647);
    EXPECT_EQ(Prefs::GetFloat("attackBouns"), 0.1f);
    EXPECT_EQ(Prefs::GetString("Kovani_Prop"), R"({"20000001":5})");
}

TEST_P(PrefsOnBothBackends, ACleanCloseWritesWhatWasNotSaved) {
    Prefs::SetInt("soundMute", 1);
    // No Save comes before this, so the value can only survive through the close inside Restart.
    Restart();
    EXPECT_EQ(Prefs::GetInt("soundMute"), 1);
}

TEST_P(PrefsOnBothBackends, DeletionsReachStorageAtTheNextSave) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    ASSERT_TRUE(Prefs::Save());

    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    // The delete is still pending: Prefs already hides the key while storage keeps "1" until the
    // next save.
    EXPECT_EQ(Stored("a"), "1");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Stored("a"), std::nullopt);

    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Entries().empty());
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_TRUE(Prefs::Entries().empty());
}

TEST_P(PrefsOnBothBackends, KeysAndStringsKeepEveryByteThroughARestart) {
    // Strings with an embedded NUL need explicit lengths (3 + 1 + 6 = 10), or construction would
    // stop at the NUL. They are checked through Prefs because OnDisk works with C strings and
    // would cut them short.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"it's", "quote'd"},
        {R"(a"; DROP TABLE prefs; --)", R"('); DELETE FROM prefs; --)"},
        {"背包", "撤离成功!「红物质」"},
        {"emoji", "🎮 ★✓→…"},
        {"", "empty key"},
        {std::string("nul\0inside", 10), std::string("x\0y", 3)},
        {"lines", "one\ntwo\r\n\tthree"},
    };
    for (const auto& [key, value] : cases)
        Prefs::SetString(key, value);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    for (const auto& [key, value] : cases) {
        // The default matches none of the values, so a lost key cannot pass as a stored one.
        EXPECT_EQ(Prefs::GetString(key, "<absent>"), value) << "key " << key;
    }
    EXPECT_EQ(Prefs::Entries().size(), cases.size());
}

TEST_P(PrefsOnBothBackends, EntriesListEveryKeySortedWithTypeAndText) {
    Prefs::SetString("zeta", "z");
    Prefs::SetFloat("bgmVolume", 0.5f);
    Prefs::SetInt("Kovani_Money", 120);
    Prefs::SetFloat("timeGain", 1.0f);

    std::vector<std::string> lines;
    for (const PrefEntry& entry : Prefs::Entries()) {
        lines.push_back(entry.key + " " + PrefTypeName(PrefTypeOf(entry.value)) + " " +
                        PrefValueText(entry.value));
    }
    // The order is by byte, not alphabetical regardless of case: the capital K sorts before the
    // lowercase b.
    EXPECT_EQ(lines, (std::vector<std::string>{"Kovani_Money int 120", "bgmVolume float 0.5",
                                               "timeGain float 1", "zeta string z"}));
    EXPECT_EQ(Prefs::GetText("bgmVolume"), "0.5");
    EXPECT_EQ(Prefs::GetText("absent"), std::nullopt);
}

TEST(Prefs, WithoutAChosenBackendKeepsValuesInMemory) {
    // Drops whatever backend an earlier test may have left, so the next call starts without a
    // chosen one.
    Prefs::Close();
    Prefs::SetInt("moneyNum", 9);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 9);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::Location(), "memory");
    Prefs::Close();
    // Unlike the fixture's shared map, this memory does not outlive the close, even after a
    // successful Save.
    EXPECT_FALSE(Prefs::HasKey("moneyNum"));
}

}  // namespace
