// An installed program finds its data and art from its own path; a program in a build folder,
// or an install missing one of the two folders, keeps the built-in folders.
#include "app/InstallLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* what;
    std::vector<const char*> folders;  // made under a fresh root
    const char* program;               // the program's path under the root
    const char* shareFromProgram;
    const char* found;  // the share folder expected under the root, "" for none
};

const Case CASES[] = {
    {"installed to games",
     {"usr/games", "usr/share/trio/data", "usr/share/trio/assets"},
     "usr/games/trio",
     "../share/trio",
     "usr/share/trio"},
    {"installed to bin",
     {"opt/t/bin", "opt/t/share/trio/data", "opt/t/share/trio/assets"},
     "opt/t/bin/trio",
     "../share/trio",
     "opt/t/share/trio"},
    {"run from a build folder", {"build/src/app"}, "build/src/app/trio", "../share/trio", ""},
    {"art folder missing",
     {"usr/games", "usr/share/trio/data"},
     "usr/games/trio",
     "../share/trio",
     ""},
    {"data folder missing",
     {"usr/games", "usr/share/trio/assets"},
     "usr/games/trio",
     "../share/trio",
     ""},
};

}  // namespace

TEST(InstallLayout, FindsTheShareFolderBesideTheProgramOnlyWhenBothFoldersAreThere) {
    for (const Case& c : CASES) {
        ScratchDir scratch("trio-install-layout");
        const fs::path root = scratch.Path();
        ASSERT_FALSE(root.empty());
        for (const char* folder : c.folders)
            fs::create_directories(root / folder);
        const auto found = FindInstalledFolders(root / c.program, c.shareFromProgram);
        if (std::string(c.found).empty()) {
            EXPECT_FALSE(found.has_value()) << c.what;
        } else {
            ASSERT_TRUE(found.has_value()) << c.what;
            EXPECT_EQ(found->data, root / c.found / "data") << c.what;
            EXPECT_EQ(found->assets, root / c.found / "assets") << c.what;
        }
    }
}

TEST(InstallLayout, NoProgramPathFindsNothing) {
    EXPECT_FALSE(FindInstalledFolders({}, "../share/trio").has_value());
}

TEST(InstallLayout, TheRunningProgramKnowsItsOwnPath) {
    const fs::path self = RunningProgramPath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
}
