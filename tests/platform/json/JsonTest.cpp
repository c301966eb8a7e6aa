// The JSON helpers as the saves use them: exact compact text, order kept, and every bad
// input a false result with one log line.
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

// Checks that records, lists and ordered maps survive the trip to JSON text and back, and that
// refused input gives an empty result. The field tables tie JSON names to struct members, and the
// same table goes to the writer and the reader, so one list fixes the names, the output order and
// the kinds accepted. The fixture captures the log, and tests that loop over bad inputs clear it
// between cases so that a check cannot pass on an earlier line. The last group feeds in NUL bytes,
// byte order marks, deep nesting, huge objects and oversized text.
struct BackpackItemSave {
    std::string itemID;
    bool isWeapon = false;
    int32_t count = 0;
    // Compares member by member, which lets the tests compare whole vectors of items.
    // BackpackSaveData has no such operator, so tests compare its items instead.
    bool operator==(const BackpackItemSave&) const = default;
};

struct BackpackSaveData {
    std::vector<BackpackItemSave> items;
};

const JsonFields<BackpackItemSave> ITEM_FIELDS{
    {"itemID", &BackpackItemSave::itemID},
    {"isWeapon", &BackpackItemSave::isWeapon},
    {"count", &BackpackItemSave::count},
};

// The third part of the entry is the table used for each element of the list. ITEM_FIELDS has to
// stand above this one, since globals in one source file are initialised from top to bottom.
const JsonFields<BackpackSaveData> SAVE_FIELDS{
    {"items", &BackpackSaveData::items, ITEM_FIELDS},
};

class QuietJson : public ::testing::Test {
protected:
    // Bad input is expected here, so its log lines are kept off stderr. The destructor sets the
    // echo to true outright; it does not restore an earlier value.
    QuietJson() { Log::SetEchoToStderr(false); }
    ~QuietJson() override { Log::SetEchoToStderr(true); }
    // GoogleTest builds a new fixture object for every test, so each test starts with its own
    // capture.
    LogCapture _log;
};

using JsonRecords = QuietJson;

TEST_F(JsonRecords, ABackpackSaveIsCompactRawUtf8InFieldOrderAndReadsBack) {
    BackpackSaveData save{{{"红物质", false, 5}, {"石镐", true, 1}}};
    const std::string text = ToJson(save, SAVE_FIELDS);
    EXPECT_EQ(text, R"({"items":[{"itemID":"红物质","isWeapon":false,"count":5},)"
                    R"({"itemID":"石镐","isWeapon":true,"count":1}]})");

    auto back = FromJson(text, SAVE_FIELDS);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->items, save.items);
    // An empty list is written as [], not left out.
    EXPECT_EQ(ToJson(BackpackSaveData{}, SAVE_FIELDS), R"({"items":[]})");
}

TEST_F(JsonRecords, AListOfRecordsRoundTrips) {
    std::vector<BackpackItemSave> items{{"a", false, 1}, {"b", true, -2}};
    const std::string text = ToJsonArray(items, ITEM_FIELDS);
    EXPECT_EQ(text, R"([{"itemID":"a","isWeapon":false,"count":1},)"
                    R"({"itemID":"b","isWeapon":true,"count":-2}])");
    EXPECT_EQ(FromJsonArray(text, ITEM_FIELDS), items);
    // An empty array is a successful read: the optional holds an empty vector, which differs from
    // nullopt.
    EXPECT_EQ(FromJsonArray("[]", ITEM_FIELDS), std::vector<BackpackItemSave>{});
}

// The values skip 1, so "quality":2 in the expected text shows that the underlying number is
// written and not the position in the list.
enum class Quality : int32_t { Common = 0, Rare = 2 };

struct EveryKind {
    int32_t small = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    std::string name;
    Quality quality = Quality::Common;
    std::vector<int32_t> levels;
    std::vector<std::string> tags;
    OrderedIntMap counts;
};

const JsonFields<EveryKind> EVERY_FIELDS{
    {"small", &EveryKind::small},     {"big", &EveryKind::big},       {"ratio", &EveryKind::ratio},
    {"precise", &EveryKind::precise}, {"flag", &EveryKind::flag},     {"name", &EveryKind::name},
    {"quality", &EveryKind::quality}, {"levels", &EveryKind::levels}, {"tags", &EveryKind::tags},
    {"counts", &EveryKind::counts},
};

TEST_F(JsonRecords, EveryFieldKindIsWrittenPlainlyAndReadsBackTheSame) {
    // The values are picked to show loss. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so a trip through double would change it. A float 0.1f widened to double would print
    // as 0.10000000149011612 instead of 0.1. In the map "b" stands before "a", so sorting the
    // names would show.
    EveryKind record{-7,          9007199254740993LL, 0.1f,   0.1,        true,
                     "撤离成功!", Quality::Rare,      {1, 2}, {"x", "y"}, {{"b", 2}, {"a", 1}}};
    const std::string text = ToJson(record, EVERY_FIELDS);
    EXPECT_EQ(text, R"({"small":-7,"big":9007199254740993,"ratio":0.1,"precise":0.1,)"
                    R"("flag":true,"name":"撤离成功!","quality":2,"levels":[1,2],)"
                    R"("tags":["x","y"],"counts":{"b":2,"a":1}})");

    auto back = FromJson(text, EVERY_FIELDS);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->small, -7);
    EXPECT_EQ(back->big, 9007199254740993LL);
    // Exact equality is intended: the short text 0.1 has to parse back to the very same float.
    EXPECT_EQ(back->ratio, 0.1f);
    EXPECT_EQ(back->precise, 0.1);
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->name, "撤离成功!");
    EXPECT_EQ(back->quality, Quality::Rare);
    EXPECT_EQ(back->levels, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(back->tags, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(back->counts, (OrderedIntMap{{"b", 2}, {"a", 1}}));
}

TEST_F(JsonRecords, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // The defaults are neither empty nor zero, so a member left alone can be told from one that
    // was reset.
    struct WithDefaults {
        std::string itemID = "none";
        int32_t count = 7;
    };
    const JsonFields<WithDefaults> fields{{"itemID", &WithDefaults::itemID},
                                          {"count", &WithDefaults::count}};
    // The unknown member holds an array with an object and a null inside, so ignoring it means
    // passing over a whole nested value. "count" is absent and keeps its 7.
    auto record = FromJson(R"({"itemID":"x","extra":[1,{"a":null}]})", fields);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->itemID, "x");
    EXPECT_EQ(record->count, 7);

    auto empty = FromJson("{}", SAVE_FIELDS);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->items.empty());
    // Neither the missing members nor the unknown one may log anything when the table is neither
    // required nor closed.
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(JsonRecords, RequiredAndClosedRecordsRefuseMissingAndUnknownMembers) {
    // "isWeapon" is in the table but not in the Require list, so an item without it still reads,
    // as the first case below shows.
    const JsonFields<BackpackItemSave> item =
        JsonFields<BackpackItemSave>{
            {"itemID", &BackpackItemSave::itemID},
            {"isWeapon", &BackpackItemSave::isWeapon},
            {"count", &BackpackItemSave::count},
        }
            .Require({"itemID", "count"});
    // Closed() applies to this outer record only. An unknown "note" inside an item passes, while
    // an unknown "money" beside "items" is refused.
    const JsonFields<BackpackSaveData> save =
        JsonFields<BackpackSaveData>{
            {"items", &BackpackSaveData::items, item},
        }
            .Require({"items"})
            .Closed();
    struct Case {
        const char* text;
        const char* logged;  // empty: reads
    };
    // Names match by exact case: "Items" does not count as "items", and the message reported is
    // the missing member, not the unknown one. Errors inside the list carry the index of the
    // entry.
    for (const Case& c : {
             Case{R"({"items":[{"itemID":"a","count":1}]})", ""},
             Case{R"({"items":[{"itemID":"a","count":1,"note":"x"}]})", ""},  // entries open
             Case{"{}", "missing member \"items\""},
             Case{R"({"Items":[]})", "missing member \"items\""},
             Case{R"({"items":[],"money":1})", "unknown member \"money\""},
             Case{R"({"items":[{"count":1}]})", "items[0]: missing member \"itemID\""},
             Case{R"({"items":[{"itemID":"a"}]})", "items[0]: missing member \"count\""},
         }) {
        // Two cases expect the same message, so a line left over from the first could make the
        // second pass.
        _log.Clear();
        const bool reads = std::string(c.logged).empty();
        EXPECT_EQ(FromJson(c.text, save, "save").has_value(), reads) << c.text;
        if (!reads) {
            EXPECT_TRUE(_log.Contains(c.logged)) << c.text;
        }
    }
}

TEST_F(JsonRecords, EscapedInputIsAcceptedAndWrittenBackRaw) {
    auto record =
        FromJson(R"({"items":[{"itemID":"\u7ea2\u7269\u8d28 \"q\"","count":5}]})", SAVE_FIELDS);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->items.size(), 1u);
    EXPECT_EQ(record->items[0].itemID, "红物质 \"q\"");
    // The decoded characters go out as plain UTF-8, and only the quotes keep their escapes because
    // JSON needs them. The "isWeapon" missing from the input appears with its default.
    EXPECT_EQ(ToJson(*record, SAVE_FIELDS),
              R"({"items":[{"itemID":"红物质 \"q\"","isWeapon":false,"count":5}]})");
}

TEST_F(JsonRecords, InvalidUtf8IsReplacedInsteadOfFailing) {
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and the "e" of "end" is one. The byte 0xFF can never occur in valid UTF-8.
    BackpackItemSave item{
        "bad\xff"
        "end",
        false, 1};
    const std::string text = ToJsonArray(std::vector{item}, ITEM_FIELDS);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. One bad byte becomes one
    // such character, and the text around it is kept.
    EXPECT_EQ(text,
              "[{\"itemID\":\"bad\xEF\xBF\xBD"
              "end\",\"isWeapon\":false,\"count\":1}]");
    EXPECT_TRUE(FromJsonArray(text, ITEM_FIELDS).has_value());
}

struct BadInput {
    const char* text;
    const char* logged;
};

// Joins the quiet fixture with a parameter, so each row of the table runs as its own test with its
// own log.
class JsonBadSave : public QuietJson, public ::testing::WithParamInterface<BadInput> {};

// Each row pairs a text with a fragment its log line must contain. 3000000000 is a whole number
// but lies above the int32 maximum of 2147483647. The row with 5.5 puts a good entry first, so the
// path has to say items[1].
const BadInput BAD_SAVES[] = {
    {"", "is not valid JSON"},
    {R"({"items":[)", "is not valid JSON"},
    {R"({"items":[]} trailing)", "is not valid JSON"},
    {R"({"items":[]}{})", "is not valid JSON"},
    {"[]", "Player_Backpack: expected an object, found array"},
    {R"({"items":{}})", "Player_Backpack: items: expected an array, found object"},
    {R"({"items":[{"count":"5"}]})", "items[0].count: expected an integer, found string"},
    {R"({"items":[{"count":1},{"count":5.5}]})",
     "items[1].count: expected an integer, found number"},
    {R"({"items":[{"count":3000000000}]})", "items[0].count: integer 3000000000 is out of range"},
    {R"({"items":[{"isWeapon":1}]})", "items[0].isWeapon: expected true or false, found number"},
    {R"({"items":[{"itemID":5}]})", "items[0].itemID: expected a string, found number"},
    {R"({"items":[],"items":[{"count":1}]})", "the member \"items\" appears twice"},
    {R"({"items":[{"count":1,"isWeapon":true,"count":2}]})", "the member \"count\" appears twice"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonBadSave, ::testing::ValuesIn(BAD_SAVES));

TEST_P(JsonBadSave, AnswersNoneWithOneLogLine) {
    EXPECT_EQ(FromJson(GetParam().text, SAVE_FIELDS, "Player_Backpack"), std::nullopt);
    // This must be an ASSERT, since the lines below index the first log entry.
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_TRUE(_log.Contains(GetParam().logged)) << _log.Lines()[0];
    // Rows such as the doubled member do not name the save in their fragment, so the caller's
    // label is checked separately.
    EXPECT_TRUE(_log.Contains("Player_Backpack")) << _log.Lines()[0];
}

using JsonMaps = QuietJson;

TEST_F(JsonMaps, AnOrderedIntMapKeepsInsertionOrderThroughSaveAndLoad) {
    // The names are in neither text nor numeric order, so a container that sorts its keys would
    // fail the comparison.
    OrderedIntMap props{{"20000002", 1}, {"20000001", 5}, {"10000000", -4}, {"键", 0}};
    const std::string text = ToJsonObject(props);
    EXPECT_EQ(text, R"({"20000002":1,"20000001":5,"10000000":-4,"键":0})");
    EXPECT_EQ(FromJsonObject(text), props);
    EXPECT_EQ(ToJsonObject({}), "{}");
    EXPECT_EQ(FromJsonObject("{}"), OrderedIntMap{});
}

TEST_F(JsonMaps, WrongShapesAnswerNoneWithALogLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1,2]", "expected an object, found array"},
        {R"({"30000001":"1"})", "30000001: expected an integer, found string"},
        {R"({"30000001":1,"30000002":2.5})", "30000002: expected an integer, found number"},
        {R"({"30000001":1)", "is not valid JSON"},
    };
    for (const auto& [text, logged] : cases) {
        // The check for exactly one line below counts from here.
        _log.Clear();
        EXPECT_EQ(FromJsonObject(text, "Kovani_Weapon"), std::nullopt) << text;
        EXPECT_TRUE(_log.Contains(logged)) << text;
        EXPECT_EQ(_log.Lines().size(), 1u) << text;
    }
}

TEST_F(JsonMaps, ReadMemberByMemberABadCountDropsOnlyItself) {
    // The second count is too large for int32 and the fourth is a string. Both are dropped, and
    // their names are returned in input order while the good counts around them are kept.
    std::optional<PartialIntMap> read = FromJsonObjectSkippingBad(
        R"({"20000001":5,"20000002":99999999999,"20000003":2,"20000004":"x"})", "Kovani_Prop");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->map, (OrderedIntMap{{"20000001", 5}, {"20000003", 2}}));
    EXPECT_EQ(read->skipped, (std::vector<std::string>{"20000002", "20000004"}));
    EXPECT_TRUE(_log.Contains("Kovani_Prop: 20000002: integer 99999999999 is out of range"));
    // Skipping works only member by member: an array, a broken text and a bare number have no
    // members to keep, so the whole read fails.
    for (const char* notAMap : {"[1]", "{", "7"})
        EXPECT_FALSE(FromJsonObjectSkippingBad(notAMap, "Kovani_Prop")) << notAMap;
}

TEST_F(JsonMaps, AListWhereAnObjectStandsIsRefused) {
    EXPECT_EQ(FromJsonArray(R"({"itemID":"a"})", ITEM_FIELDS), std::nullopt);
    EXPECT_TRUE(_log.Contains("expected an array, found object"));
}

TEST_F(JsonMaps, AMoneyTextIsOneWholeNumber) {
    EXPECT_EQ(IntFromJson("120"), 120);
    EXPECT_EQ(IntFromJson(" -5 "), -5);
    EXPECT_EQ(IntFromJson("12.5"), std::nullopt);
    EXPECT_EQ(IntFromJson("\"120\""), std::nullopt);
    EXPECT_EQ(IntFromJson("120x"), std::nullopt);
    // Blanks around a number are accepted silently. The fraction, the quoted number and the
    // trailing x log one line each, which makes three.
    EXPECT_EQ(_log.Lines().size(), 3u);
}

using HostileText = QuietJson;

TEST_F(HostileText, ANulByteAnywhereMakesTheTextUnreadable) {
    // The lengths are passed explicitly because building a string from a plain literal would stop
    // at the first NUL. "123\0junk" is 3 + 1 + 4 = 8 bytes.
    for (const std::string& text :
         {std::string("123\0", 4), std::string("123\0junk", 8), std::string("\0", 1),
          std::string("{\"a\":1}\0", 8), std::string("{\"a\0b\":1}", 9)}) {
        _log.Clear();
        EXPECT_EQ(IntFromJson(text, "Kovani_Money"), std::nullopt);
        EXPECT_EQ(FromJsonObject(text, "Kovani_Prop"), std::nullopt);
        EXPECT_TRUE(_log.Contains("a NUL byte at offset")) << text.size();
    }
}

TEST_F(HostileText, AByteOrderMarkBeforeASaveIsSkipped) {
    // These three bytes are the byte order mark in UTF-8.
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(IntFromJson(bom + "120"), 120);
    EXPECT_EQ(FromJsonObject(bom + R"({"30000002":1})"), (OrderedIntMap{{"30000002", 1}}));
    auto save = FromJson(bom + R"({"items":[{"itemID":"a","count":2}]})", SAVE_FIELDS);
    ASSERT_TRUE(save.has_value());
    ASSERT_EQ(save->items.size(), 1u);
    EXPECT_EQ(save->items[0].count, 2);
    // Once the mark is skipped the text is empty, and empty text is not valid JSON.
    EXPECT_EQ(FromJsonObject(bom), std::nullopt) << "a mark alone is no save";
}

TEST_F(HostileText, AnObjectOfVeryManyMembersReadsInOrder) {
    // 150,000 members: an insertion that searches the members took half a minute here.
    std::string text = "{";
    // Every member but the first is preceded by a comma. The values cycle through 0 to 6, so the
    // last one, 149999 % 7, is 3.
    for (int i = 0; i < 150000; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i % 7);
    text += "}";
    std::optional<OrderedIntMap> map = FromJsonObject(text);
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->size(), 150000u);
    EXPECT_EQ(map->back(), (std::pair<std::string, int32_t>{"149999", 149999 % 7}));
    // A repeated name at the very end is still found.
    text.back() = ',';
    // The comma has replaced the closing brace, so "0", the very first name, comes back as member
    // 150,001 and the whole object is refused.
    text += "\"0\":1}";
    EXPECT_EQ(FromJsonObject(text), std::nullopt);
}

TEST_F(HostileText, DeepNestingIsRefusedNotFollowed) {
    // A reader that recurses once per bracket would need 100,000 nested calls here and could run
    // out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JsonDocument::Parse(deep, "deep").has_value());
    EXPECT_TRUE(_log.Contains("nest deeper than 128 levels"));
    // 100 levels lie under the limit of 128, which shows that ordinary nesting is still read.
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(JsonDocument::Parse(fine, "fine").has_value());
}

TEST_F(HostileText, ASaveTextOverTheLimitIsRefusedUnread) {
    // The limit is inclusive: exactly MAX_SAVE_TEXT_BYTES passes without a log line, and one byte
    // more is refused.
    EXPECT_TRUE(FitsSaveLimit(std::string(MAX_SAVE_TEXT_BYTES, ' '), "Player_Stash"));
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_FALSE(FitsSaveLimit(std::string(MAX_SAVE_TEXT_BYTES + 1, ' '), "Player_Stash"));
    EXPECT_TRUE(_log.Contains("Player_Stash is 262145 bytes, more than the 262144"));
}

}  // namespace
