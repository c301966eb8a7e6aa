// Tests of the output: layout by resource path, sidecars and the manifest.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Output.h"
#include "TempFolder.h"

namespace {

// Small outputs are written into a temporary folder and then read back with independent readers:
// SDL_image for the picture, a JSON parser for the sidecar and plain text for the manifest. The
// manifest test runs two outputs in turn over one folder, so the second meets what the first left
// behind.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(Output, WritesPicturesByResourcePathWithTheirSliceInsets) {
    TempFolder folder;
    Output output(folder.Path());
    Canvas canvas(12, 10);
    canvas.FillAll(Hex(0x336699));
    output.SlicedImage("UI/Deep/Thing", canvas, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(output.Ok());

    SDL_Surface* loaded = IMG_Load((folder.Path() / "UI/Deep/Thing.png").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 12);
    EXPECT_EQ(loaded->h, 10);
    SDL_FreeSurface(loaded);

    // With exceptions turned off, a missing or malformed sidecar parses to a discarded value,
    // which the next check reports.
    const auto slice =
        nlohmann::json::parse(ReadFile(folder.Path() / "UI/Deep/Thing.slice.json"), nullptr, false);
    ASSERT_FALSE(slice.is_discarded());
    EXPECT_EQ(slice["left"], 1);
    EXPECT_EQ(slice["bottom"], 4);
    EXPECT_EQ(slice["outset"]["bottom"], 8);
}

TEST(Output, ManifestListsEveryFileSortedAndDropsWhatIsNoLongerMade) {
    TempFolder folder;
    {
        // The inner scope ends the first output before the second opens the same folder, as
        // separate runs would.
        Output first(folder.Path());
        first.Clip("Audio/Old", Sound{22050, {0.0f}, false});
        first.Text("Keep.txt", "x");
        ASSERT_TRUE(first.WriteManifest());
    }
    std::ofstream(folder.Path() / "Mine.txt") << "a file the generator never made";
    Output second(folder.Path());
    second.Text("Keep.txt", "x");
    second.Clip("Audio/New", Sound{22050, {0.0f}, false});
    ASSERT_TRUE(second.WriteManifest());

    // Keep.txt was written first, so this order comes from sorting. Neither the manifest itself
    // nor Mine.txt is listed.
    EXPECT_EQ(ReadFile(folder.Path() / "MANIFEST.txt"), "Audio/New.wav\nKeep.txt\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Audio/Old.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Mine.txt"));
}

TEST(Output, AFailedWriteIsReportedNotListed) {
    TempFolder folder;
    // A regular file already has the name Blocker, so no folder can be made there.
    std::ofstream(folder.Path() / "Blocker") << "a file where a folder should be";
    Output output(folder.Path());
    output.Text("Blocker/Inside.txt", "x");
    EXPECT_FALSE(output.Ok());
    EXPECT_TRUE(output.Files().empty());
}
