// The page's address: channel, rights holder and featured game of the browser build.
#include <gtest/gtest.h>

#include "platform/host/PageAddress.h"

TEST(PageAddress, ReadsChannelRightsHolderAndProjectType) {
    const PageAddressOptions o =
        ParsePageQuery("?channel=overseas&rightsHolder=%E5%B0%8F%E5%B2%9B+Games&projectType=0");
    EXPECT_EQ(o.channel, "overseas");
    EXPECT_EQ(o.rightsHolder, "小岛 Games");
    EXPECT_EQ(o.projectType, 0);
}

TEST(PageAddress, AnEmptyQueryChangesNothing) {
    for (const char* query : {"", "?", "&&", "?&"}) {
        const PageAddressOptions o = ParsePageQuery(query);
        EXPECT_FALSE(o.channel || o.rightsHolder || o.projectType) << query;
    }
}

struct IgnoredCase {
    const char* query;
    const char* why;
};

class PageAddressIgnores : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(PageAddressIgnores, BadParametersAndKeepsTheRest) {
    const std::string query = std::string(GetParam().query) + "&channel=none";
    const PageAddressOptions o = ParsePageQuery(query);
    EXPECT_FALSE(o.projectType) << GetParam().why;
    EXPECT_FALSE(o.rightsHolder) << GetParam().why;
    EXPECT_EQ(o.channel, "none") << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Cases, PageAddressIgnores,
                         ::testing::Values(IgnoredCase{"projectType=3", "out of range"},
                                           IgnoredCase{"projectType=-1", "negative"},
                                           IgnoredCase{"projectType=01", "not one digit"},
                                           IgnoredCase{"projectType=", "empty"},
                                           IgnoredCase{"rightsHolder=%E5%B", "cut escape"},
                                           IgnoredCase{"rightsHolder=%zz", "not hex"},
                                           IgnoredCase{"debug=1", "unknown name"}));

TEST(PageAddress, TheLastOfRepeatedNamesWins) {
    EXPECT_EQ(ParsePageQuery("channel=a&channel=b").channel, "b");
}

TEST(PageAddress, DecodesEscapesAndPlus) {
    EXPECT_EQ(DecodeQueryComponent("a%20b+c%2B"), "a b c+");
    EXPECT_EQ(DecodeQueryComponent("%41%6a"), "Aj");
    EXPECT_FALSE(DecodeQueryComponent("%4"));
    EXPECT_FALSE(DecodeQueryComponent("%"));
}
