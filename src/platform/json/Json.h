// Json: reading and writing the games' JSON texts (saves, tables) without nlohmann in
// game headers.
//
// Sections: 1. JsonWriter (build compact text)  2. JsonView / JsonDocument (read parsed
// text)  3. JsonFields (describe a plain record once by member pointers)  4. one-call
// helpers: ToJson/FromJson for a record, ToJsonArray/FromJsonArray for a list of
// records, ToJsonObject/FromJsonObject for an insertion-ordered string-to-int map.
//
// Output is compact (no spaces or line breaks), keeps member order as written, and writes
// raw UTF-8; invalid UTF-8 becomes U+FFFD instead of failing. Input accepts \uXXXX escapes.
// Any parse or shape error (not JSON, trailing garbage, a NUL byte anywhere, a member name
// twice in one object, nesting deeper than 128, an object where a list belongs, a string
// where an int belongs, an int out of range) answers none/false with one log line naming
// the text and the path of the bad value ("items[2].count"). Nothing throws. A UTF-8
// byte-order mark before the value is skipped. Parsing takes time linear in the text, however
// many members an object has; save loaders also refuse texts over MAX_SAVE_TEXT_BYTES.
// A member missing from the input keeps the record's default and unknown members are
// ignored, unless the record's fields say otherwise (Require, Closed: for saves, whose
// shape is exact).
// Floats are written in their shortest round-trip form (0.1f -> 0.1); NaN and infinities
// have no JSON form and are written as null, which does not read back as a number.
//
// Depends on: Log; nlohmann/json inside Json.cpp only.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace json_detail {
struct Node;  // a nlohmann value, opaque outside Json.cpp
}

// ============================================================================ 1. Writer

/// Builds one JSON value by calls in document order (a streaming writer).
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// Names the next value inside an object (members keep the order they are written in).
    void Key(std::string_view key);
    void Int(int64_t value);
    /// A float in its shortest round-trip form.
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();

    /// The compact text of everything written; "null" when nothing was.
    std::string Text() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// ============================================================================ 2. Reader

/// A read-only look at one value inside a JsonDocument; valid while the document lives.
class JsonView {
public:
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsBool() const;
    bool IsNumber() const;
    /// A number written without fraction or exponent.
    bool IsInteger() const;
    /// "object", "array", "string", "number", "boolean" or "null" (for error lines).
    const char* TypeName() const;

    /// The integer; none for other types and integers beyond int64.
    std::optional<int64_t> AsInt() const;
    /// Any number as a double; none for other types.
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;
    /// The string's UTF-8 bytes; null for other types.
    const std::string* AsString() const;

    /// Elements of an array, members of an object, else 0.
    size_t Size() const;
    /// Element i of an array; a null value when out of range or not an array.
    JsonView At(size_t i) const;
    /// Member i of an object in document order; ("", null) when out of range.
    std::pair<const std::string*, JsonView> MemberAt(size_t i) const;
    /// The object's member of that name; none when absent or not an object.
    std::optional<JsonView> Find(std::string_view key) const;

private:
    friend class JsonDocument;
    explicit JsonView(const json_detail::Node* node) : _node(node) {}
    const json_detail::Node* _node;
};

/// A parsed JSON text.
class JsonDocument {
public:
    /// Parses the whole text (trailing garbage is an error); none plus a log line naming
    /// `what` when it is not JSON.
    static std::optional<JsonDocument> Parse(std::string_view text, std::string_view what);
    /// As Parse, for a text whose root must be an object; any other root is none plus a log
    /// line naming `what`.
    static std::optional<JsonDocument> ParseObject(std::string_view text, std::string_view what);
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    JsonView Root() const;

private:
    JsonDocument();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

namespace json_detail {

/// Writes the line "JSON: cannot read <what>: <path>: <problem>".
void LogShapeError(std::string_view what, const std::string& path, const std::string& problem);
/// "expected X, found Y".
std::string Expected(const char* wanted, JsonView found);
std::string JoinPath(const std::string& parent, const std::string& child);

}  // namespace json_detail

// ============================================================================ 3. Records

/// The insertion-ordered string-to-int map of the saves: {"20000001":5,"20000002":1}.
using OrderedIntMap = std::vector<std::pair<std::string, int32_t>>;

/// Why reading failed: where (a path such as "items[2].count") and what was found.
struct JsonError {
    std::string path;
    std::string problem;
};

namespace json_detail {
/// Records "expected <wanted>, found <type>" and answers false.
inline bool Mismatch(JsonError& error, const char* wanted, JsonView found) {
    error.problem = Expected(wanted, found);
    return false;
}
}  // namespace json_detail

/// How one C++ type is written and read. Defined below for bool, integers, enums (as
/// their number), float, double, std::string, OrderedIntMap and vectors of those.
template <class M>
struct JsonCodec;

template <class M>
concept JsonCodable = requires(JsonWriter& w, const M& in, M& out, JsonView v, JsonError& e) {
    JsonCodec<M>::Write(w, in);
    { JsonCodec<M>::Read(v, out, e) } -> std::same_as<bool>;
};

/// The description of a plain record T: its JSON member names and member pointers, in
/// the order they are written.
///     JsonFields<Item> itemFields{{"name", &Item::name}, {"count", &Item::count}};
/// A member that is itself a record or a list of records names that record's fields:
///     {"items", &SaveData::items, itemFields}
template <class T>
class JsonFields {
public:
    struct Field {
        /// A member of a type with a JsonCodec.
        template <JsonCodable M>
        Field(std::string jsonName, M T::*member)
            : name(std::move(jsonName)),
              write([member](JsonWriter& w, const T& r) { JsonCodec<M>::Write(w, r.*member); }),
              read([member](JsonView v, T& r, JsonError& e) {
                  return JsonCodec<M>::Read(v, r.*member, e);
              }) {}
        /// A member that is a record described by fields.
        template <class U>
        Field(std::string jsonName, U T::*member, JsonFields<U> fields)
            : name(std::move(jsonName)),
              write([member, fields](JsonWriter& w, const T& r) { fields.Write(w, r.*member); }),
              read([member, fields](JsonView v, T& r, JsonError& e) {
                  return fields.Read(v, r.*member, e);
              }) {}
        /// A member that is a list of records described by fields.
        template <class U>
        Field(std::string jsonName, std::vector<U> T::*member, JsonFields<U> fields)
            : name(std::move(jsonName)),
              write(
                  [member, fields](JsonWriter& w, const T& r) { fields.WriteList(w, r.*member); }),
              read([member, fields](JsonView v, T& r, JsonError& e) {
                  return fields.ReadList(v, r.*member, e);
              }) {}

        std::string name;
        std::function<void(JsonWriter&, const T&)> write;
        std::function<bool(JsonView, T&, JsonError&)> read;
    };

    JsonFields(std::initializer_list<Field> fields) : _fields(fields) {}

    /// Makes these members required: an object without one of them is a read error. For
    /// texts that must have exactly their shape (saves), where a missing member is damage.
    JsonFields& Require(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            _required.emplace_back(name);
        return *this;
    }
    /// Makes a member that is not described here a read error instead of being ignored.
    JsonFields& Closed() {
        _closed = true;
        return *this;
    }

    /// Writes the record as an object, members in description order.
    void Write(JsonWriter& w, const T& record) const {
        w.BeginObject();
        for (const Field& field : _fields) {
            w.Key(field.name);
            field.write(w, record);
        }
        w.EndObject();
    }

    /// Reads an object into record; members absent from it keep their current values.
    bool Read(JsonView v, T& record, JsonError& error) const {
        if (!v.IsObject()) return json_detail::Mismatch(error, "an object", v);
        if (!CheckMembers(v, error)) return false;
        for (const Field& field : _fields) {
            std::optional<JsonView> member = v.Find(field.name);
            if (!member) continue;
            if (!field.read(*member, record, error)) {
                error.path = json_detail::JoinPath(field.name, error.path);
                return false;
            }
        }
        return true;
    }

    void WriteList(JsonWriter& w, const std::vector<T>& records) const {
        w.BeginArray();
        for (const T& record : records)
            Write(w, record);
        w.EndArray();
    }

    /// Reads an array of objects; each element starts from a default T.
    bool ReadList(JsonView v, std::vector<T>& records, JsonError& error) const {
        if (!v.IsArray()) return json_detail::Mismatch(error, "an array", v);
        std::vector<T> result;
        result.reserve(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) {
            T record{};
            if (!Read(v.At(i), record, error)) {
                error.path = json_detail::JoinPath("[" + std::to_string(i) + "]", error.path);
                return false;
            }
            result.push_back(std::move(record));
        }
        records = std::move(result);
        return true;
    }

private:
    // The rules of Require and Closed: every required member present, no unknown one.
    bool CheckMembers(JsonView v, JsonError& error) const {
        for (const std::string& name : _required) {
            if (v.Find(name)) continue;
            error.problem = "missing member \"" + name + "\"";
            return false;
        }
        if (!_closed) return true;
        for (size_t i = 0; i < v.Size(); ++i) {
            const std::string& name = *v.MemberAt(i).first;
            const bool known = std::any_of(_fields.begin(), _fields.end(),
                                           [&](const Field& field) { return field.name == name; });
            if (known) continue;
            error.problem = "unknown member \"" + name + "\"";
            return false;
        }
        return true;
    }

    std::vector<Field> _fields;
    std::vector<std::string> _required;
    bool _closed = false;
};

// ============================================================================ 4. One call

/// The record as compact JSON text.
template <class T>
std::string ToJson(const T& record, const JsonFields<T>& fields) {
    JsonWriter w;
    fields.Write(w, record);
    return w.Text();
}

/// The record read from text, starting from a default T; none plus a log line on error.
/// `what` names the text in the log line (a store key, a file).
template <class T>
std::optional<T> FromJson(std::string_view text, const JsonFields<T>& fields,
                          std::string_view what = "JSON text") {
    std::optional<JsonDocument> doc = JsonDocument::Parse(text, what);
    if (!doc) return std::nullopt;
    T record{};
    JsonError error;
    if (fields.Read(doc->Root(), record, error)) return record;
    json_detail::LogShapeError(what, error.path, error.problem);
    return std::nullopt;
}

/// The list as a compact JSON array of objects.
template <class T>
std::string ToJsonArray(const std::vector<T>& records, const JsonFields<T>& fields) {
    JsonWriter w;
    fields.WriteList(w, records);
    return w.Text();
}

/// The list read from a JSON array of objects; none plus a log line on error.
template <class T>
std::optional<std::vector<T>> FromJsonArray(std::string_view text, const JsonFields<T>& fields,
                                            std::string_view what = "JSON text") {
    std::optional<JsonDocument> doc = JsonDocument::Parse(text, what);
    if (!doc) return std::nullopt;
    std::vector<T> records;
    JsonError error;
    if (fields.ReadList(doc->Root(), records, error)) return records;
    json_detail::LogShapeError(what, error.path, error.problem);
    return std::nullopt;
}

/// The map as a compact JSON object in its order: {"20000001":5,"20000002":1}. Keys are
/// expected to be unique; a repeated key keeps its first place and takes the last value.
std::string ToJsonObject(const OrderedIntMap& map);

/// The map read from a JSON object of integers, in document order; none plus a log line
/// on error (not an object, a value that is not an int32).
std::optional<OrderedIntMap> FromJsonObject(std::string_view text,
                                            std::string_view what = "JSON text");

/// What a member-by-member read of an int map found: the members that read, in document
/// order, and the names of those that did not (not an int32).
struct PartialIntMap {
    OrderedIntMap map;
    std::vector<std::string> skipped;
};
/// The map read from a JSON object member by member: a value that is not an int32 is
/// skipped with a log line naming it, the others are kept. None plus a log line when the
/// text is not a JSON object at all.
std::optional<PartialIntMap> FromJsonObjectSkippingBad(std::string_view text,
                                                       std::string_view what = "JSON text");

/// A whole JSON text that is one int32 ("120"); none plus a log line otherwise.
std::optional<int32_t> IntFromJson(std::string_view text, std::string_view what = "JSON text");

/// The longest save text a loader reads. Real saves stay under 10 KB; a longer text can only
/// be damage or tampering and would stall the start while it parses, so it counts as
/// unreadable without being parsed.
inline constexpr size_t MAX_SAVE_TEXT_BYTES = 256 * 1024;
/// Whether a save text is short enough to read; false with a log line naming `what`.
bool FitsSaveLimit(std::string_view text, std::string_view what);

// ============================================================================ Codecs

template <>
struct JsonCodec<bool> {
    static void Write(JsonWriter& w, bool value) { w.Bool(value); }
    static bool Read(JsonView v, bool& out, JsonError& e) {
        std::optional<bool> value = v.AsBool();
        if (!value) return json_detail::Mismatch(e, "true or false", v);
        out = *value;
        return true;
    }
};

/// Integers of any width and enums (stored as their number); out-of-range input is an error.
template <class M>
requires(std::is_integral_v<M> && !std::is_same_v<M, bool>) ||
    std::is_enum_v<M> struct JsonCodec<M> {
    using Number = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>,
                                               std::type_identity<M>>::type;
    static void Write(JsonWriter& w, M value) { w.Int(static_cast<int64_t>(value)); }
    static bool Read(JsonView v, M& out, JsonError& e) {
        std::optional<int64_t> value = v.IsInteger() ? v.AsInt() : std::nullopt;
        if (!value) return json_detail::Mismatch(e, "an integer", v);
        if (!std::in_range<Number>(*value)) {
            e.problem = "integer " + std::to_string(*value) + " is out of range";
            return false;
        }
        out = static_cast<M>(static_cast<Number>(*value));
        return true;
    }
};

template <std::floating_point M>
struct JsonCodec<M> {
    static void Write(JsonWriter& w, M value) {
        if constexpr (std::is_same_v<M, float>) {
            w.Float(value);
        } else {
            w.Double(static_cast<double>(value));
        }
    }
    static bool Read(JsonView v, M& out, JsonError& e) {
        std::optional<double> value = v.AsNumber();
        if (!value) return json_detail::Mismatch(e, "a number", v);
        out = static_cast<M>(*value);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(JsonWriter& w, const std::string& value) { w.String(value); }
    static bool Read(JsonView v, std::string& out, JsonError& e) {
        const std::string* value = v.AsString();
        if (!value) return json_detail::Mismatch(e, "a string", v);
        out = *value;
        return true;
    }
};

template <>
struct JsonCodec<OrderedIntMap> {
    static void Write(JsonWriter& w, const OrderedIntMap& map);
    static bool Read(JsonView v, OrderedIntMap& out, JsonError& e);
};

/// A list of plain values ([1,2,3], ["a","b"]).
template <JsonCodable M>
struct JsonCodec<std::vector<M>> {
    static void Write(JsonWriter& w, const std::vector<M>& values) {
        w.BeginArray();
        for (const M& value : values)
            JsonCodec<M>::Write(w, value);
        w.EndArray();
    }
    static bool Read(JsonView v, std::vector<M>& out, JsonError& e) {
        if (!v.IsArray()) return json_detail::Mismatch(e, "an array", v);
        std::vector<M> result;
        result.reserve(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) {
            M value{};  // through a local: vector<bool> has no element references
            if (!JsonCodec<M>::Read(v.At(i), value, e)) {
                e.path = json_detail::JoinPath("[" + std::to_string(i) + "]", e.path);
                return false;
            }
            result.push_back(std::move(value));
        }
        out = std::move(result);
        return true;
    }
};
