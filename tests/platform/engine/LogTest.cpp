// The log's levels: every line is kept and written to the file, only lines at or above the
// echo level are echoed (to stderr; here to a file the test reads back).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace {

/// Restores the log's echo settings a test changes.
class LogLevels : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearHistory(); }
    void TearDown() override {
        Log::SetEchoLevel(LogLevel::Info);
        Log::SetEchoToStderr(true);
        Log::CloseFile();
        Log::ClearHistory();
    }
    /// Writes one line of each level and answers what the echo got.
    static std::string EchoOfOneLineEach() {
        // CTest runs each case as its own process, side by side: each gets a file of its own.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const std::string path = std::string(TRIO_TEST_TMP) + "/log_echo_" + name + ".txt";
        std::FILE* echo = std::fopen(path.c_str(), "w");
        EXPECT_NE(echo, nullptr) << path;
        if (!echo) return "";
        Log::SetEchoStream(echo);
        Log::Debug("swing");
        Log::Info("scene");
        Log::Warning("odd");
        Log::Error("broken");
        Log::SetEchoStream(nullptr);
        std::fclose(echo);
        return ReadAll(path);
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

struct EchoCase {
    const char* level;
    const char* echoed;
};

class LogEcho : public LogLevels, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(LogEcho, ReachesStderrFromTheEchoLevelUpAndKeepsEveryLine) {
    Log::SetEchoLevel(*Log::ParseLevel(GetParam().level));
    EXPECT_EQ(EchoOfOneLineEach(), GetParam().echoed);
    EXPECT_EQ(Log::History(), (std::vector<std::string>{"swing", "scene", "odd", "broken"}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogEcho,
    ::testing::Values(EchoCase{"debug", "debug: swing\nscene\nwarning: odd\nerror: broken\n"},
                      EchoCase{"info", "scene\nwarning: odd\nerror: broken\n"},
                      EchoCase{"warning", "warning: odd\nerror: broken\n"},
                      EchoCase{"error", "error: broken\n"}));

}  // namespace

TEST_F(LogLevels, TheFileAndTheHookGetDebugLinesTheEchoLeavesOut) {
    const std::string path = std::string(TRIO_TEST_TMP) + "/log_levels.log";
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    LogCapture capture;
    EXPECT_EQ(EchoOfOneLineEach(), "scene\nwarning: odd\nerror: broken\n");
    Log::CloseFile();
    EXPECT_EQ(ReadAll(path), "debug: swing\nscene\nwarning: odd\nerror: broken\n");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"swing", "scene", "odd", "broken"}));
    EXPECT_TRUE(Log::Contains("swing"));
}

TEST_F(LogLevels, NoEchoAtAllWhenSwitchedOff) {
    Log::SetEchoLevel(LogLevel::Debug);
    Log::SetEchoToStderr(false);
    EXPECT_EQ(EchoOfOneLineEach(), "");
    EXPECT_EQ(Log::History().size(), 4u);
}

TEST(LogLevelNames, OnlyTheFourLowerCaseNamesParse) {
    EXPECT_EQ(Log::ParseLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(Log::ParseLevel("error"), LogLevel::Error);
    for (const char* bad : {"", "Debug", "verbose", "info ", "warn"})
        EXPECT_FALSE(Log::ParseLevel(bad)) << bad;
}
