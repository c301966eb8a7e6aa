// The script language: words and quotes, and the load-time checks of commands.
#include <gtest/gtest.h>

#include "app/Script.h"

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
    EXPECT_TRUE(CommandRunsFrames("advance"));
    EXPECT_TRUE(CommandRunsFrames("click"));
    EXPECT_FALSE(CommandRunsFrames("set-pref"));
    EXPECT_FALSE(CommandRunsFrames("expect-scene"));
}
