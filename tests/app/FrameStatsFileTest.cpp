// --frame-stats: one CSV line for each second of frames, behind a header, closed at shutdown.
#include "app/FrameStatsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

TEST(FrameStatsFile, WritesOneLineForEachSecondOfFrames) {
    const auto path = std::filesystem::temp_directory_path() / "trio_frame_stats_test.csv";
    Log::SetEchoToStderr(false);
    Engine::Init();
    ASSERT_TRUE(FrameStatsFile::Open(path.string()));
    for (int i = 0; i < 150; ++i)
        Engine::RunFrame(1.0 / 60);  // two whole seconds and a half
    Engine::Shutdown();
    for (int i = 0; i < 60; ++i)
        Engine::RunFrame(1.0 / 60);  // closed: nothing more is written

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], FrameStatsFile::HEADER);
    EXPECT_EQ(lines[1].rfind("1.000,60,60.00,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("2.000,60,60.00,", 0), 0u) << lines[2];
    std::filesystem::remove(path);
}

TEST(FrameStatsFile, AFileThatCannotBeWrittenIsRefused) {
    Log::SetEchoToStderr(false);
    EXPECT_FALSE(FrameStatsFile::Open("/nonexistent-folder/stats.csv"));
}
