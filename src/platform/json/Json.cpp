// Json: the nlohmann side of the JSON helpers (the only file that includes nlohmann).
//
// Values are nlohmann::ordered_json, so members keep document order on read and write
// order on dump. json_detail::Node is never defined: a Node pointer is an ordered_json
// pointer cast to an opaque type, and cast back here.
#include "platform/json/Json.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

using nlohmann::ordered_json;

namespace {

constexpr size_t EXCERPT_BYTES = 60;

const ordered_json& J(const json_detail::Node* node) {
    return *reinterpret_cast<const ordered_json*>(node);
}

const json_detail::Node* N(const ordered_json& value) {
    return reinterpret_cast<const json_detail::Node*>(&value);
}

std::string Compact(const ordered_json& value) {
    // replace: a string with invalid UTF-8 gets U+FFFD instead of throwing.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Walks a text that failed to parse only to learn nlohmann's message for the log line.
class ParseErrorFinder final : public nlohmann::json_sax<ordered_json> {
public:
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        message = error.what();
        return false;
    }
};

std::string ParseErrorMessage(std::string_view text) {
    ParseErrorFinder finder;
    ordered_json::sax_parse(text.begin(), text.end(), &finder);
    return finder.message.empty() ? "not valid JSON" : finder.message;
}

}  // namespace

// ============================================================================ Writer

struct JsonWriter::Impl {
    struct Open {
        ordered_json value;
        std::string key;  // the name of the next member, inside an object
        bool hasKey = false;
    };
    std::vector<Open> open;  // containers begun and not yet ended, innermost last
    ordered_json root;

    void Put(ordered_json value) {
        if (open.empty()) {
            root = std::move(value);
            return;
        }
        Open& top = open.back();
        if (top.value.is_array()) {
            top.value.push_back(std::move(value));
        } else if (!top.hasKey) {
            Log::Error("JsonWriter: a member value was written without a key; dropped");
        } else {
            top.value[top.key] = std::move(value);
            top.hasKey = false;
        }
    }

    void End(bool object) {
        if (open.empty() || open.back().value.is_object() != object) {
            Log::Error("JsonWriter: End does not match an open container; ignored");
            return;
        }
        ordered_json done = std::move(open.back().value);
        open.pop_back();
        Put(std::move(done));
    }
};

JsonWriter::JsonWriter() : _impl(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::BeginObject() {
    _impl->open.push_back({ordered_json::object(), {}, false});
}
void JsonWriter::EndObject() {
    _impl->End(true);
}
void JsonWriter::BeginArray() {
    _impl->open.push_back({ordered_json::array(), {}, false});
}
void JsonWriter::EndArray() {
    _impl->End(false);
}

void JsonWriter::Key(std::string_view key) {
    if (_impl->open.empty() || !_impl->open.back().value.is_object()) {
        Log::Error("JsonWriter: a key outside an object; ignored");
        return;
    }
    _impl->open.back().key = std::string(key);
    _impl->open.back().hasKey = true;
}

void JsonWriter::Int(int64_t value) {
    _impl->Put(value);
}

void JsonWriter::Float(float value) {
    // Widen through the float's shortest text, so 0.1f is written as 0.1 and not as
    // 0.10000000149011612; the reader narrows it back to the very same float.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    _impl->Put(widened);
}

void JsonWriter::Double(double value) {
    _impl->Put(value);
}
void JsonWriter::Bool(bool value) {
    _impl->Put(value);
}
void JsonWriter::String(std::string_view value) {
    _impl->Put(std::string(value));
}
void JsonWriter::Null() {
    _impl->Put(nullptr);
}

std::string JsonWriter::Text() const {
    if (!_impl->open.empty()) Log::Error("JsonWriter: text taken with containers still open");
    return Compact(_impl->root);
}

// ============================================================================ Reader

bool JsonView::IsNull() const {
    return J(_node).is_null();
}
bool JsonView::IsObject() const {
    return J(_node).is_object();
}
bool JsonView::IsArray() const {
    return J(_node).is_array();
}
bool JsonView::IsString() const {
    return J(_node).is_string();
}
bool JsonView::IsBool() const {
    return J(_node).is_boolean();
}
bool JsonView::IsNumber() const {
    return J(_node).is_number();
}
bool JsonView::IsInteger() const {
    return J(_node).is_number_integer();
}
const char* JsonView::TypeName() const {
    return J(_node).type_name();
}

std::optional<int64_t> JsonView::AsInt() const {
    const ordered_json& value = J(_node);
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (!std::in_range<int64_t>(number)) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

std::optional<double> JsonView::AsNumber() const {
    if (!J(_node).is_number()) return std::nullopt;
    return J(_node).get<double>();
}

std::optional<bool> JsonView::AsBool() const {
    if (!J(_node).is_boolean()) return std::nullopt;
    return J(_node).get<bool>();
}

const std::string* JsonView::AsString() const {
    return J(_node).is_string() ? J(_node).get_ptr<const std::string*>() : nullptr;
}

size_t JsonView::Size() const {
    const ordered_json& value = J(_node);
    return value.is_array() || value.is_object() ? value.size() : 0;
}

namespace {

// What At and MemberAt answer for a wrong type or an index past the end.
const ordered_json& NullValue() {
    static const ordered_json null;
    return null;
}

const std::string& EmptyKey() {
    static const std::string empty;
    return empty;
}

}  // namespace

JsonView JsonView::At(size_t i) const {
    const ordered_json& value = J(_node);
    if (!value.is_array() || i >= value.size()) return JsonView(N(NullValue()));
    return JsonView(N(value[i]));
}

std::pair<const std::string*, JsonView> JsonView::MemberAt(size_t i) const {
    const ordered_json& value = J(_node);
    if (!value.is_object() || i >= value.size()) return {&EmptyKey(), JsonView(N(NullValue()))};
    const auto& members = value.get_ref<const ordered_json::object_t&>();
    // ordered_map is a vector of pairs; its own operator[] takes a key, so step by iterator.
    const auto& member = *(members.begin() + static_cast<std::ptrdiff_t>(i));
    return {&member.first, JsonView(N(member.second))};
}

std::optional<JsonView> JsonView::Find(std::string_view key) const {
    const ordered_json& value = J(_node);
    if (!value.is_object()) return std::nullopt;
    auto it = value.find(std::string(key));
    if (it == value.end()) return std::nullopt;
    return JsonView(N(*it));
}

struct JsonDocument::Impl {
    ordered_json value;
};

JsonDocument::JsonDocument() : _impl(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string_view what) {
    JsonDocument doc;
    // No exceptions, and the whole text must be one value (a stream >> would accept
    // trailing garbage).
    doc._impl->value = ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc._impl->value.is_discarded()) return doc;
    std::string excerpt(text.substr(0, EXCERPT_BYTES));
    Log::Error("JSON: " + std::string(what) + " is not valid JSON (" + ParseErrorMessage(text) +
               "): " + excerpt);
    return std::nullopt;
}

JsonView JsonDocument::Root() const {
    return JsonView(N(_impl->value));
}

// ============================================================================ Helpers

namespace json_detail {

void LogShapeError(std::string_view what, const std::string& path, const std::string& problem) {
    std::string where = path.empty() ? "" : path + ": ";
    Log::Error("JSON: cannot read " + std::string(what) + ": " + where + problem);
}

std::string Expected(const char* wanted, JsonView found) {
    return std::string("expected ") + wanted + ", found " + found.TypeName();
}

std::string JoinPath(const std::string& parent, const std::string& child) {
    if (child.empty()) return parent;
    if (child.front() == '[') return parent + child;
    return parent + "." + child;
}

}  // namespace json_detail

void JsonCodec<OrderedIntMap>::Write(JsonWriter& w, const OrderedIntMap& map) {
    w.BeginObject();
    for (const auto& [key, count] : map) {
        w.Key(key);
        w.Int(count);
    }
    w.EndObject();
}

bool JsonCodec<OrderedIntMap>::Read(JsonView v, OrderedIntMap& out, JsonError& e) {
    if (!v.IsObject()) return json_detail::Mismatch(e, "an object", v);
    OrderedIntMap result;
    result.reserve(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
        auto [key, value] = v.MemberAt(i);
        int32_t count = 0;
        if (!JsonCodec<int32_t>::Read(value, count, e)) {
            e.path = json_detail::JoinPath(*key, e.path);
            return false;
        }
        result.emplace_back(*key, count);
    }
    out = std::move(result);
    return true;
}

std::string ToJsonObject(const OrderedIntMap& map) {
    JsonWriter w;
    JsonCodec<OrderedIntMap>::Write(w, map);
    return w.Text();
}

namespace {

template <class M>
std::optional<M> ReadWhole(std::string_view text, std::string_view what) {
    std::optional<JsonDocument> doc = JsonDocument::Parse(text, what);
    if (!doc) return std::nullopt;
    M value{};
    JsonError error;
    if (JsonCodec<M>::Read(doc->Root(), value, error)) return value;
    json_detail::LogShapeError(what, error.path, error.problem);
    return std::nullopt;
}

}  // namespace

std::optional<OrderedIntMap> FromJsonObject(std::string_view text, std::string_view what) {
    return ReadWhole<OrderedIntMap>(text, what);
}

std::optional<int32_t> IntFromJson(std::string_view text, std::string_view what) {
    return ReadWhole<int32_t>(text, what);
}
