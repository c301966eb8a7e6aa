// Json: the nlohmann side of the JSON helpers (the only file that includes nlohmann).
//
// Values are nlohmann::ordered_json, so members keep document order on read and write
// order on dump. json_detail::Node is never defined: a Node pointer is an ordered_json
// pointer cast to an opaque type, and cast back here.
#include "platform/json/Json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/engine/FloatChars.h"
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

// Builds an ordered_json from the parser's events in linear time. nlohmann's own builder
// inserts each member through ordered_map's search for its name, so an object of n members
// costs n^2 (160,000 members took 27 s before the menu); here members are appended directly
// and a hash set per open object finds a repeated name. A repeated member name or nesting
// deeper than MAX_DEPTH stops the parse with a message, like a syntax error.
class OrderedDomBuilder final : public nlohmann::json_sax<ordered_json> {
public:
    explicit OrderedDomBuilder(ordered_json& root) : _root(root) {}

    std::string error;  // why the parse stopped

    bool null() override { return Put(nullptr) != nullptr; }
    bool boolean(bool value) override { return Put(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Put(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Put(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override {
        return Put(value) != nullptr;
    }
    bool string(string_t& value) override { return Put(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override {
        return Put(ordered_json::binary(std::move(value))) != nullptr;
    }
    bool start_object(std::size_t) override { return Open(ordered_json::object()); }
    bool start_array(std::size_t) override { return Open(ordered_json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        OpenValue& top = _open.back();
        if (!top.names.insert(name).second) {
            error = "the member \"" + std::string(name.substr(0, EXCERPT_BYTES)) +
                    "\" appears twice in one object";
            return false;
        }
        auto& members = top.value->get_ref<ordered_json::object_t&>();
        members.emplace_back(std::move(name), nullptr);  // the vector's append, no search
        _member = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        error = problem.what();
        return false;
    }

private:
    struct OpenValue {
        ordered_json* value;
        std::unordered_set<std::string> names;  // member names so far, objects only
    };

    // Places a value where the document is now; where it landed. A value keeps its address
    // while it is open: its parent only grows again after it has been closed.
    ordered_json* Put(ordered_json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        ordered_json& top = *_open.back().value;
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        *_member = std::move(value);
        return _member;
    }

    bool Open(ordered_json container) {
        if (_open.size() >= MAX_DEPTH) {
            error = "values nest deeper than " + std::to_string(MAX_DEPTH) + " levels";
            return false;
        }
        ordered_json* placed = Put(std::move(container));
        _open.push_back({placed, {}});
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    static constexpr size_t MAX_DEPTH = 128;

    ordered_json& _root;
    std::vector<OpenValue> _open;
    ordered_json* _member = nullptr;  // the member whose name came last
};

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
    _impl->Put(ParseDoubleChars(ShortestFloatText(value)).value_or(value));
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

std::optional<JsonDocument> JsonDocument::ParseObject(std::string_view text,
                                                      std::string_view what) {
    std::optional<JsonDocument> doc = Parse(text, what);
    if (!doc) return std::nullopt;
    const JsonView root = doc->Root();
    if (!root.IsObject()) {
        json_detail::LogShapeError(what, "", json_detail::Expected("an object", root));
        return std::nullopt;
    }
    return doc;
}

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string_view what) {
    JsonDocument doc;
    OrderedDomBuilder builder(doc._impl->value);
    // The lexer takes a NUL byte for the end of the text, so "123\0junk" would read as 123;
    // no JSON text holds one (a string must escape it), so a NUL anywhere is an error.
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        builder.error = "a NUL byte at offset " + std::to_string(nul);
    } else if (ordered_json::sax_parse(text.begin(), text.end(), &builder)) {
        return doc;  // a byte-order mark before the value is skipped by the lexer
    }
    if (builder.error.empty()) builder.error = "not valid JSON";
    std::string excerpt(text.substr(0, std::min(EXCERPT_BYTES, nul)));
    Log::Error("JSON: " + std::string(what) + " is not valid JSON (" + builder.error +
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

std::optional<PartialIntMap> FromJsonObjectSkippingBad(std::string_view text,
                                                       std::string_view what) {
    std::optional<JsonDocument> doc = JsonDocument::ParseObject(text, what);
    if (!doc) return std::nullopt;
    const JsonView root = doc->Root();
    PartialIntMap result;
    for (size_t i = 0; i < root.Size(); ++i) {
        auto [key, value] = root.MemberAt(i);
        int32_t count = 0;
        JsonError error;
        if (JsonCodec<int32_t>::Read(value, count, error)) {
            result.map.emplace_back(*key, count);
        } else {
            json_detail::LogShapeError(what, *key, error.problem + "; the member is skipped");
            result.skipped.push_back(*key);
        }
    }
    return result;
}

std::optional<int32_t> IntFromJson(std::string_view text, std::string_view what) {
    return ReadWhole<int32_t>(text, what);
}

bool FitsSaveLimit(std::string_view text, std::string_view what) {
    if (text.size() <= MAX_SAVE_TEXT_BYTES) return true;
    Log::Error("JSON: " + std::string(what) + " is " + std::to_string(text.size()) +
               " bytes, more than the " + std::to_string(MAX_SAVE_TEXT_BYTES) +
               " any save holds; not read");
    return false;
}
