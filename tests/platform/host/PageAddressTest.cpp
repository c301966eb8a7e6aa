// The page's address: channel, rights holder and featured game of the browser build.
#include <gtest/gtest.h>

#include "platform/host/PageAddress.h"

// Each percent escape stands for one byte, so %E5%B0%8F is the three UTF-8 bytes of one character,
// and the plus becomes a space. A project type of 0 is a value that was given, distinct from one
// left unset.
TEST(PageAddress, ReadsChannelRightsHolderAndProjectType) {
    const PageAddressOptions o =
        ParsePageQuery("?channel=overseas&rightsHolder=%E5%B0%8F%E5%B2%9B+Games&projectType=0");
    EXPECT_EQ(o.channel, "overseas");
    EXPECT_EQ(o.rightsHolder, "小岛 Games");
    EXPECT_EQ(o.projectType, 0);
}

// Only known level names are taken, and case counts. Anything else leaves the level unset instead
// of falling back to some default here.
TEST(PageAddress, ReadsTheLogLevelTheConsoleShows) {
    EXPECT_EQ(ParsePageQuery("?log=debug").logLevel, "debug");
    EXPECT_EQ(ParsePageQuery("?projectType=2&log=error").logLevel, "error");
    EXPECT_FALSE(ParsePageQuery("?log=loud").logLevel);
    EXPECT_FALSE(ParsePageQuery("?log=DEBUG").logLevel);
}

// The condition tests whether each option is present, not what it holds, so even a projectType of
// 0 would make it fail. Empty pieces between separators are skipped.
TEST(PageAddress, AnEmptyQueryChangesNothing) {
    for (const char* query : {"", "?", "&&", "?&"}) {
        const PageAddressOptions o = ParsePageQuery(query);
        EXPECT_FALSE(o.channel || o.rightsHolder || o.projectType || o.logLevel) << query;
    }
}

struct IgnoredCase {
    const char* query;
    const char* why;
};

class PageAddressIgnores : public ::testing::TestWithParam<IgnoredCase> {};

// The good channel comes after the bad parameter, so it can only arrive if the parser drops that
// one parameter and carries on with the rest of the query.
TEST_P(PageAddressIgnores, BadParametersAndKeepsTheRest) {
    const std::string query = std::string(GetParam().query) + "&channel=none";
    const PageAddressOptions o = ParsePageQuery(query);
    EXPECT_FALSE(o.projectType) << GetParam().why;
    EXPECT_FALSE(o.rightsHolder) << GetParam().why;
    EXPECT_EQ(o.channel, "none") << GetParam().why;
}

// A broken escape loses the whole value: in %E5%B the first escape is complete, but the second
// lacks a digit, and no partly decoded text is kept. That differs from complete escapes whose
// bytes are bad UTF-8, which are repaired for showing.
INSTANTIATE_TEST_SUITE_P(Cases, PageAddressIgnores,
                         ::testing::Values(IgnoredCase{"projectType=3", "out of range"},
                                           IgnoredCase{"projectType=-1", "negative"},
                                           IgnoredCase{"projectType=01", "not one digit"},
                                           IgnoredCase{"projectType=", "empty"},
                                           IgnoredCase{"rightsHolder=%E5%B", "cut escape"},
                                           IgnoredCase{"rightsHolder=%zz", "not hex"},
                                           IgnoredCase{"debug=1", "unknown name"}));

// The query also comes without its leading question mark here, which the parser accepts.
TEST(PageAddress, TheLastOfRepeatedNamesWins) {
    EXPECT_EQ(ParsePageQuery("channel=a&channel=b").channel, "b");
}

// An escaped plus, %2B, must stay a plus, so turning plus signs into spaces must not touch
// characters that came from escapes. Hex digits work in either case: %6a is 0x6A, the letter j. An
// escape cut short yields no value at all.
TEST(PageAddress, DecodesEscapesAndPlus) {
    EXPECT_EQ(DecodeQueryComponent("a%20b+c%2B"), "a b c+");
    EXPECT_EQ(DecodeQueryComponent("%41%6a"), "Aj");
    EXPECT_FALSE(DecodeQueryComponent("%4"));
    EXPECT_FALSE(DecodeQueryComponent("%"));
}

// ------------------------------------------------------------ Texts fit for showing

struct ShownCase {
    // The value is percent-encoded, as it would stand in the address.
    const char* query;
    const char* rightsHolder;  // as the notice gets it
    const char* why;
};

class RightsHolderFromTheAddress : public ::testing::TestWithParam<ShownCase> {};

// The presence check has to stop the test, since reading an absent option is undefined. An empty
// value counts as present with empty text, unlike an empty projectType, which is ignored.
TEST_P(RightsHolderFromTheAddress, IsShownCleanedAndBounded) {
    const PageAddressOptions o = ParsePageQuery(GetParam().query);
    ASSERT_TRUE(o.rightsHolder) << GetParam().why;
    EXPECT_EQ(*o.rightsHolder, GetParam().rightsHolder) << GetParam().why;
}

// 32 characters is the most shown: "一二三四五六七八" four times fills it exactly.
static_assert(PAGE_RIGHTS_HOLDER_MAX_CHARS == 32);
// These are macros because adjacent string literals join at compile time, which lets the table
// repeat them. Each character takes three escapes, so the limit of 32 cannot be a count of bytes.
#define EIGHT_HAN "%E4%B8%80%E4%BA%8C%E4%B8%89%E5%9B%9B%E4%BA%94%E5%85%AD%E4%B8%83%E5%85%AB"
#define EIGHT_HAN_TEXT "一二三四五六七八"

// With 33 characters, 31 are kept (8 + 8 + 8 + 7) and the ellipsis is the 32nd. Invisible
// characters are dropped before the count, so they don't cause a cut. A malformed sequence shows
// as one question mark, even when it spans two or three bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RightsHolderFromTheAddress,
    ::testing::Values(ShownCase{"rightsHolder=%E5%B0%8F%E5%B2%9B+Games", "小岛 Games", "ordinary"},
                      ShownCase{"rightsHolder=", "", "empty"},
                      ShownCase{"rightsHolder=" EIGHT_HAN EIGHT_HAN EIGHT_HAN EIGHT_HAN,
                                EIGHT_HAN_TEXT EIGHT_HAN_TEXT EIGHT_HAN_TEXT EIGHT_HAN_TEXT,
                                "exactly the most"},
                      ShownCase{"rightsHolder=" EIGHT_HAN EIGHT_HAN EIGHT_HAN EIGHT_HAN "x",
                                EIGHT_HAN_TEXT EIGHT_HAN_TEXT EIGHT_HAN_TEXT "一二三四五六七…",
                                "one more: the last shown gives way to an ellipsis"},
                      ShownCase{"rightsHolder=" EIGHT_HAN EIGHT_HAN EIGHT_HAN EIGHT_HAN
                                "%0A%E2%80%8B",
                                EIGHT_HAN_TEXT EIGHT_HAN_TEXT EIGHT_HAN_TEXT EIGHT_HAN_TEXT,
                                "invisible characters after the most are not cut for"},
                      ShownCase{"rightsHolder=a%0Ab%09c%00d", "abcd", "control characters"},
                      ShownCase{"rightsHolder=%E2%80%AEevil%E2%80%AC%E2%80%8B", "evil",
                                "direction and zero-width characters"},
                      ShownCase{"rightsHolder=a%FFb", "a?b", "a byte that is not UTF-8"},
                      ShownCase{"rightsHolder=a%E5%B0", "a?", "a character cut short"},
                      ShownCase{"rightsHolder=%C0%AF", "?", "an overlong sequence"},
                      ShownCase{"rightsHolder=%ED%A0%80", "?", "a lone surrogate"},
                      ShownCase{"rightsHolder=%F0%9F%8E%AE+Studio", "🎮 Studio",
                                "a character the font may lack stays for drawing to handle"}));

#undef EIGHT_HAN
#undef EIGHT_HAN_TEXT

TEST(PageAddress, AVeryLongAddressIsCutNotKept) {
    std::string query = "channel=";
    query.append(100000, 'c');
    query += "&rightsHolder=";
    for (int i = 0; i < 20000; ++i)
        query += "%E5%B0%8F";
    const PageAddressOptions o = ParsePageQuery(query);
    ASSERT_TRUE(o.channel && o.rightsHolder);
    // size() counts bytes: the kept letters take one each, while the ellipsis takes several, so
    // its length is added separately.
    EXPECT_EQ(o.channel->size(), PAGE_CHANNEL_MAX_CHARS - 1 + std::string("…").size());
    std::string shown;
    // The loop runs 31 times, one less than the limit, leaving the last place to the ellipsis.
    for (size_t i = 0; i + 1 < PAGE_RIGHTS_HOLDER_MAX_CHARS; ++i)
        shown += "小";
    EXPECT_EQ(*o.rightsHolder, shown + "…");
}
