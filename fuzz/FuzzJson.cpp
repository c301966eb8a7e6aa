// Fuzz target: the JSON reader behind every save and table. Whatever parses writes back to
// a text that parses to the same value; an id-to-count map and a money text read back
// unchanged from what the writer writes.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/json/Json.h"

namespace {

// Writes any parsed value back through the writer.
void Rewrite(JsonView value, JsonWriter& w) {
    if (value.IsObject()) {
        w.BeginObject();
        for (size_t i = 0; i < value.Size(); ++i) {
            auto [key, member] = value.MemberAt(i);
            w.Key(*key);
            Rewrite(member, w);
        }
        w.EndObject();
    } else if (value.IsArray()) {
        w.BeginArray();
        for (size_t i = 0; i < value.Size(); ++i)
            Rewrite(value.At(i), w);
        w.EndArray();
    } else if (value.IsString()) {
        w.String(*value.AsString());
    } else if (value.IsBool()) {
        w.Bool(*value.AsBool());
    } else if (value.IsInteger() && value.AsInt()) {
        w.Int(*value.AsInt());
    } else if (value.IsNumber()) {
        w.Double(*value.AsNumber());
    } else {
        w.Null();
    }
}

std::string Rewritten(const JsonDocument& doc) {
    JsonWriter w;
    Rewrite(doc.Root(), w);
    return w.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietFuzzLog quiet;
    const std::string_view text = AsText(data, size);
    if (auto doc = JsonDocument::Parse(text, "fuzz")) {
        const std::string once = Rewritten(*doc);
        auto again = JsonDocument::Parse(once, "fuzz rewritten");
        FUZZ_CHECK(again.has_value(), "what the writer writes parses");
        FUZZ_CHECK(Rewritten(*again) == once, "a rewritten text is stable");
    }
    if (auto map = FromJsonObject(text, "fuzz")) {
        FUZZ_CHECK(FromJsonObject(ToJsonObject(*map), "fuzz") == map, "a count map reads back");
    }
    if (auto money = IntFromJson(text, "fuzz")) {
        FUZZ_CHECK(IntFromJson(std::to_string(*money), "fuzz") == money, "money reads back");
    }
    return 0;
}
