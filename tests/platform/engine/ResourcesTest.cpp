// Resources by path: data files win over generated ones, missing ones log once, folders list.
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/Resources.h"

namespace fs = std::filesystem;

// Gives each test two small folders of files as search roots and checks which source answers a
// load. An asset added in code comes before the files, and the data root comes before the
// generated one. Paths are given without an extension. The roots are static state, so SetUp
// installs them after writing the files and TearDown empties them again.
class ResourcesTest : public EngineTest {
protected:
    // Each test has its own folders: CTest runs tests in parallel processes.
    fs::path base =
        fs::path(TRIO_TEST_TMP) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::path data = base / "data";
    fs::path generated = base / "generated";

    void SetUp() override {
        EngineTest::SetUp();
        // Clears what an earlier run may have left, so that LoadAll lists only the files written
        // below.
        fs::remove_all(data);
        fs::remove_all(generated);
        Write(data / "Tables/Mine.csv", "id,name\n");
        Write(generated / "Tables/Mine.csv", "generated\n");
        Write(generated / "Tables/Prop.csv", "prop\n");
        Write(data / "Maps/Map_01.txt", "map one");
        Write(data / "Maps/Map_02.txt", "map two");
        // The order matters: the first root that has the file wins.
        Resources::SetSearchRoots({data.string(), generated.string()});
    }
    void TearDown() override {
        Resources::SetSearchRoots({});
        EngineTest::TearDown();
    }
    static void Write(const fs::path& file, const std::string& text) {
        // Opening a file for writing does not create its folders, so they have to exist first.
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file before
        // anything loads it.
        std::ofstream(file) << text;
    }
};

TEST_F(ResourcesTest, ADataFileWinsOverAGeneratedOneAtTheSamePath) {
    auto mine = Resources::Load<TextAsset>("Tables/Mine");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->text, "id,name\n");
    EXPECT_EQ(mine->name, "Mine");
    // This file exists only under the generated root, which shows the fallback.
    EXPECT_EQ(Resources::Load<TextAsset>("Tables/Prop")->text, "prop\n");
}

TEST_F(ResourcesTest, AnAddedAssetWinsOverTheFileUntilItIsRemoved) {
    Resources::Add<TextAsset>("Tables/Mine",
                              std::make_shared<TextAsset>(TextAsset{"Mine", "added"}));
    Resources::ClearCache();  // the cache does not hold added assets
    EXPECT_EQ(Resources::Load<TextAsset>("Tables/Mine")->text, "added");
    Resources::Remove<TextAsset>("Tables/Mine");
    EXPECT_EQ(Resources::Load<TextAsset>("Tables/Mine")->text, "id,name\n");
    Resources::Remove<TextAsset>("Tables/Nothing");  // nothing added there: nothing happens
}

TEST_F(ResourcesTest, MissingResourceAnswersNullAndLogsOnce) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<TextAsset>("Tables/Nothing"));
    EXPECT_FALSE(Resources::Load<TextAsset>("Tables/Nothing"));
    // Two failed loads but one line: the second miss stays silent.
    EXPECT_EQ(log.Count("Tables/Nothing"), 1);
}

TEST_F(ResourcesTest, LoadAllListsAFolderInNameOrder) {
    auto maps = Resources::LoadAll<TextAsset>("Maps");
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]->name, "Map_01");
    EXPECT_EQ(maps[1]->name, "Map_02");
}

TEST_F(ResourcesTest, PathsCannotClimbOutOfTheSearchRoots) {
    // The file really exists one level above both roots, so these paths would reach it if the
    // climb were allowed; without it a null answer would prove nothing.
    Write(base / "secret.txt", "secret");
    EXPECT_FALSE(Resources::Load<TextAsset>("../secret"));
    EXPECT_FALSE(Resources::Load<TextAsset>("Tables/../../secret"));
    EXPECT_FALSE(Resources::Load<TextAsset>("/etc/hostname"));
}
