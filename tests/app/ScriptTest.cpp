// The script language: words and quotes, and the load-time checks of commands.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/DriverCommands.h"
#include "app/Script.h"

struct QuotedCase {
    const char* written;
    const char* meant;
};

class ScriptQuotes : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(ScriptQuotes, StandForWhatTheyEscape) {
    ScriptError error;
    // "hp" fills the first argument, so the text under test is args[1].
    auto script = Script::Parse(std::string("expect-text hp ") + GetParam().written + "\n", error);
    ASSERT_TRUE(script) << error.message;
    EXPECT_EQ(script->commands[0].args[1], GetParam().meant) << GetParam().written;
}

// The raw literals on the left hold the characters just as a script file would, and the right side
// is what the command must receive.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptQuotes,
    ::testing::Values(QuotedCase{R"("HP:\n9")", "HP:\n9"}, QuotedCase{R"("a\tb")", "a\tb"},
                      QuotedCase{R"("\n")", "\n"}, QuotedCase{R"("say \"hi\"")", "say \"hi\""},
                      QuotedCase{R"("back\\slash")", "back\\slash"},
                      QuotedCase{R"("back\\n")", "back\\n"},  // an escaped backslash, then n
                      QuotedCase{R"("C:\x")", "C:\\x"},       // any other backslash is kept
                      QuotedCase{R"(HP:\n9)", "HP:\\n9"}));   // unquoted words are taken as written

TEST(ScriptParse, ARestartLineIsACommandAndOtherCommentsAreNot) {
    ScriptError error;
    auto script = Script::Parse(
        "frames 1\n# restart\n  # restart  \r\n# restarted\n#restart\nframes 2 # restart\n", error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->commands.size(), 4u);
    EXPECT_EQ(script->commands[1].name, "# restart");
    EXPECT_EQ(script->commands[1].line, 2);
    EXPECT_EQ(script->commands[1].command, FindDriverCommand("# restart"));
    EXPECT_EQ(script->commands[2].line, 3);
    EXPECT_EQ(script->commands[3].name, "frames");
    EXPECT_EQ(script->commands[3].line, 6);
}

TEST(ScriptParse, QuotedArgumentsKeepSpacesAndUtf8AndCommentsAreSkipped) {
    ScriptError error;
    auto script = Script::Parse(
        "# a comment\n\nexpect-text a/b \"点击 次数：3\"  # trailing\r\n"
        "set-pref k string \"say \\\"hi\\\"\"\n",
        error);
    ASSERT_TRUE(script);
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].line, 3);
    EXPECT_EQ(script->commands[0].args, (std::vector<std::string>{"a/b", "点击 次数：3"}));
    EXPECT_EQ(script->commands[1].args[2], "say \"hi\"");
}

struct BadScript {
    const char* text;
    int line;
    const char* message;
};

class ScriptRejects : public ::testing::TestWithParam<BadScript> {};

// The whole text is checked while loading, so a mistake on a late line stops the script before its
// first command has run.
TEST_P(ScriptRejects, BeforeAnythingRunsWithTheLineNumber) {
    ScriptError error;
    EXPECT_FALSE(Script::Parse(GetParam().text, error));
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRejects,
    ::testing::Values(BadScript{"advance 1\nfly away\n", 2, "unknown command 'fly'"},
                      BadScript{"click\n", 1, "takes 1"},
                      BadScript{"advance 1\n\nkey a down extra\n", 3, "takes 2"},
                      BadScript{"expect-text x \"open\n", 1, "unclosed quote"},
                      BadScript{"quit now\n", 1, "takes 0"}));

TEST(ScriptParse, OnlyFrameRunningCommandsEndTheLeadingPrefs) {
    // The leading prefs of a script end at the first command that runs frames. A command with the
    // wrong flag would move that border, and prefs would be written too early or too late.
    for (const char* name : {"advance", "frames", "click", "touch", "touch-at", "key", "reward"})
        EXPECT_TRUE(FindDriverCommand(name)->runsFrames) << name;
    for (const char* name : {"set-pref", "delete-pref", "expect-scene", "dump-tree", "quit"})
        EXPECT_FALSE(FindDriverCommand(name)->runsFrames) << name;
}

TEST(ScriptParse, EveryCommandOfTheTableLoadsWithItsArgumentRangeAndKnowsItsRow) {
    for (const DriverCommand& row : DriverCommandTable()) {
        if (row.name.starts_with("#")) continue;  // a whole comment line, checked above
        // Tries one argument fewer than allowed up to one more. For a row that takes 1 to 2 that
        // means 0, 1, 2 and 3, of which only 1 and 2 may load.
        for (int argc = row.minArgs - 1; argc <= row.maxArgs + 1; ++argc) {
            if (argc < 0) continue;
            std::string line(row.name);
            for (int i = 0; i < argc; ++i)
                line += " x";
            // The filler "x" is enough because loading checks how many arguments there are; what
            // they mean is left to the command when it runs.
            ScriptError error;
            auto script = Script::Parse(line + "\n", error);
            const bool fits = argc >= row.minArgs && argc <= row.maxArgs;
            EXPECT_EQ(script.has_value(), fits) << line;
            if (script) {
                // Compares addresses, so the parsed command must point at the row of the table
                // itself and not at a copy.
                EXPECT_EQ(script->commands[0].command, &row) << line;
            }
        }
        EXPECT_TRUE(row.usage.starts_with(row.name)) << row.name;
        EXPECT_NE(row.run, nullptr) << row.name;
    }
}

// The README lists the driver's commands; the list must be the table's, in its order.
TEST(ScriptParse, TheReadmesCommandListIsTheCommandTable) {
    std::ifstream in(std::string(TRIO_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string readme = buffer.str();
    const std::string lead = "Commands: ";
    const size_t start = readme.find(lead);
    ASSERT_NE(start, std::string::npos) << "no \"Commands: \" paragraph in the README";
    // The paragraph ends at the closing backquote of its last command followed by a full stop.
    const size_t end = readme.find("`.", start);
    ASSERT_NE(end, std::string::npos);
    std::string listed;
    // The length runs from behind the lead through those two closing characters, hence the end +
    // 2.
    for (char c : readme.substr(start + lead.size(), end + 2 - start - lead.size())) {
        const bool space = c == '\n' || c == ' ';
        // Folds each run of spaces and line breaks into one space and drops any at the start, so
        // the README can be wrapped anew without failing the test: "`a`,\n  `b`." becomes "`a`,
        // `b`.".
        if (space && (listed.empty() || listed.back() == ' ')) continue;
        listed += space ? ' ' : c;
    }
    EXPECT_EQ(listed, DriverCommandList());
}
