#pragma once

// JSON reading and writing of records through their field lists.
//
// Writing emits every listed field by name, in declaration order. Reading fills the fields
// whose names occur, leaves the others at their current values, ignores unknown keys and
// always descends into nested records, so a nested record is never missing after a read.
// A value of the wrong type leaves its field as it was and is noted in the read context.

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/fields/Fields.h"
#include "engine/fields/JsonText.h"
#include "engine/fields/Status.h"

namespace engine {

// Extension point for codecs that need more than the value itself (object references in
// templates). Codecs downcast it to the host they know.
class JsonCodecHost {
public:
    virtual ~JsonCodecHost() = default;

    // A reader that throws away what it read (a list with a bad element) rolls the host
    // back to the mark it took before, so nothing refers to the discarded values.
    [[nodiscard]] virtual std::size_t Mark() const { return 0; }
    virtual void RollBack(std::size_t /*mark*/) {}
};

struct JsonWriteContext {
    JsonCodecHost* host = nullptr;
};

struct JsonReadContext {
    JsonCodecHost* host = nullptr;
    // Names of fields whose values had the wrong type and were left as they were.
    std::vector<std::string> mismatches;
    // Names of fields whose numbers lay outside what their type holds and were brought to
    // the nearest value it does hold.
    std::vector<std::string> clamped;
    // Dotted name of the field being read, for the messages above.
    std::string path;
};

// How one field type maps to JSON. Specialise for further types; `Read` returns false when
// the value has the wrong type (the field is then left as it was).
template <class F>
struct JsonCodec;

template <class F>
concept JsonEncodable = requires(const F& value, F& target, const Json& json, Json& out,
                                 JsonWriteContext& write, JsonReadContext& read) {
    {JsonCodec<F>::Write(out, value, write)};
    { JsonCodec<F>::Read(json, target, read) } -> std::same_as<bool>;
};

// Visitor that writes a record's fields into a JSON object.
class JsonFieldWriter {
public:
    JsonFieldWriter(Json& object, JsonWriteContext& context) : object_(object), context_(context) {}

    template <class F>
    void operator()(const char* name, F& field) {
        Json value;
        JsonCodec<F>::Write(value, field, context_);
        object_[name] = std::move(value);
    }

private:
    Json& object_;
    JsonWriteContext& context_;
};

// Members of one JSON object found by key. Small objects are looked through; larger ones are
// indexed in one pass over their members on the first lookup, so reading a record stays
// linear in the size of the object whatever the number of keys.
class JsonMemberLookup {
public:
    explicit JsonMemberLookup(const Json& object) : object_(object) {}

    // Objects up to this many members are looked through rather than indexed.
    static constexpr std::size_t kScannedMembers = 16;

    // The member's value, or null when the object has no such key.
    [[nodiscard]] const Json* Find(std::string_view key);

private:
    const Json& object_;
    std::unordered_map<std::string_view, const Json*> index_;
};

// Visitor that reads a record's fields from a JSON object.
class JsonFieldReader {
public:
    JsonFieldReader(const Json& object, JsonReadContext& context)
        : members_(object), context_(context) {}

    template <class F>
    void operator()(const char* name, F& field) {
        const Json* found = members_.Find(name);
        const std::size_t outerLength = context_.path.size();
        if (!context_.path.empty()) {
            context_.path += '.';
        }
        context_.path += name;
        if (found != nullptr) {
            if (!JsonCodec<F>::Read(*found, field, context_)) {
                context_.mismatches.push_back(context_.path);
            }
        } else if constexpr (HasFields<F>) {
            // Nested records are always created, also when their key is absent.
            JsonCodec<F>::Read(Json::object(), field, context_);
        }
        context_.path.resize(outerLength);
    }

private:
    JsonMemberLookup members_;
    JsonReadContext& context_;
};

// Records: JSON objects of their fields.
template <HasFields F>
struct JsonCodec<F> {
    static void Write(Json& out, const F& record, JsonWriteContext& context) {
        out = Json::object();
        JsonFieldWriter writer(out, context);
        const_cast<F&>(record).Fields(writer);
    }
    static bool Read(const Json& in, F& record, JsonReadContext& context) {
        const Json& object = in.is_object() ? in : EmptyObject();
        JsonFieldReader reader(object, context);
        record.Fields(reader);
        return in.is_object();
    }

private:
    static const Json& EmptyObject() {
        static const Json empty = Json::object();
        return empty;
    }
};

template <>
struct JsonCodec<bool> {
    static void Write(Json& out, bool value, JsonWriteContext&) { out = value; }
    static bool Read(const Json& in, bool& value, JsonReadContext&) {
        if (!in.is_boolean()) {
            return false;
        }
        value = in.get<bool>();
        return true;
    }
};

// Integers accept integral JSON numbers within their range.
template <class F>
requires(std::integral<F> && !std::same_as<F, bool>) struct JsonCodec<F> {
    static void Write(Json& out, F value, JsonWriteContext&) { out = value; }
    static bool Read(const Json& in, F& value, JsonReadContext&) {
        if (in.is_number_integer()) {
            if (in.is_number_unsigned()) {
                const auto raw = in.get<std::uint64_t>();
                if (raw > static_cast<std::uint64_t>(std::numeric_limits<F>::max())) {
                    return false;
                }
                value = static_cast<F>(raw);
                return true;
            }
            const auto raw = in.get<std::int64_t>();
            if (!std::in_range<F>(raw)) {
                return false;
            }
            value = static_cast<F>(raw);
            return true;
        }
        if (in.is_number_float()) {
            const double raw = in.get<double>();
            // The range is checked before converting, which is undefined outside it.
            // `above` is max + 1, a power of two, which a double holds exactly.
            const double below = static_cast<double>(std::numeric_limits<F>::min());
            const double above = static_cast<double>(std::numeric_limits<F>::max()) + 1.0;
            if (!(raw >= below && raw < above) || std::trunc(raw) != raw) {
                return false;
            }
            value = static_cast<F>(raw);
            return true;
        }
        return false;
    }
};

// A number beyond the float range is brought to the largest float of its sign and noted.
template <>
struct JsonCodec<float> {
    static void Write(Json& out, float value, JsonWriteContext&) { out = ShortestFloat(value); }
    static bool Read(const Json& in, float& value, JsonReadContext& context) {
        if (!in.is_number()) {
            return false;
        }
        if (!NarrowToFloat(in.get<double>(), value)) {
            context.clamped.push_back(context.path);
        }
        return true;
    }
};

template <>
struct JsonCodec<double> {
    static void Write(Json& out, double value, JsonWriteContext&) { out = value; }
    static bool Read(const Json& in, double& value, JsonReadContext&) {
        if (!in.is_number()) {
            return false;
        }
        value = in.get<double>();
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(Json& out, const std::string& value, JsonWriteContext&) { out = value; }
    static bool Read(const Json& in, std::string& value, JsonReadContext&) {
        if (!in.is_string()) {
            return false;
        }
        value = in.get<std::string>();
        return true;
    }
};

// Enumerations are written as their numbers.
template <class F>
requires std::is_enum_v<F>
struct JsonCodec<F> {
    using Underlying = std::underlying_type_t<F>;
    static void Write(Json& out, F value, JsonWriteContext& context) {
        JsonCodec<Underlying>::Write(out, static_cast<Underlying>(value), context);
    }
    static bool Read(const Json& in, F& value, JsonReadContext& context) {
        Underlying raw{};
        if (!JsonCodec<Underlying>::Read(in, raw, context)) {
            return false;
        }
        value = static_cast<F>(raw);
        return true;
    }
};

// Lists: arrays. A list with an element of the wrong type is left as it was.
template <class E>
struct JsonCodec<std::vector<E>> {
    static void Write(Json& out, const std::vector<E>& values, JsonWriteContext& context) {
        out = Json::array();
        for (const E& element : values) {
            Json value;
            JsonCodec<E>::Write(value, element, context);
            out.push_back(std::move(value));
        }
    }
    static bool Read(const Json& in, std::vector<E>& values, JsonReadContext& context) {
        if (!in.is_array()) {
            return false;
        }
        const std::size_t mark = context.host != nullptr ? context.host->Mark() : 0;
        std::vector<E> read(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (!JsonCodec<E>::Read(in[i], read[i], context)) {
                if (context.host != nullptr) {
                    context.host->RollBack(mark);
                }
                return false;
            }
        }
        // Moving a vector keeps its elements where they are, so what the host noted about
        // them stays valid.
        values = std::move(read);
        return true;
    }
};

// Fixed-size float tuples (vectors, quaternions, colours): arrays of their components.
template <class F, int N>
struct JsonFloatTuple {
    static void Write(Json& out, const F& value, JsonWriteContext&) {
        out = Json::array();
        for (int i = 0; i < N; ++i) {
            out.push_back(ShortestFloat(value[i]));
        }
    }
    static bool Read(const Json& in, F& value, JsonReadContext& context) {
        if (!in.is_array() || in.size() != static_cast<std::size_t>(N)) {
            return false;
        }
        F read = value;
        for (int i = 0; i < N; ++i) {
            const Json& component = in[static_cast<std::size_t>(i)];
            if (!component.is_number()) {
                return false;
            }
            if (!NarrowToFloat(component.get<double>(), read[i])) {
                context.clamped.push_back(context.path);
            }
        }
        value = read;
        return true;
    }
};

template <>
struct JsonCodec<glm::vec2> : JsonFloatTuple<glm::vec2, 2> {};
template <>
struct JsonCodec<glm::vec3> : JsonFloatTuple<glm::vec3, 3> {};
template <>
struct JsonCodec<glm::vec4> : JsonFloatTuple<glm::vec4, 4> {};

// Quaternions are written as x, y, z, w.
template <>
struct JsonCodec<glm::quat> {
    static void Write(Json& out, const glm::quat& value, JsonWriteContext& context) {
        JsonFloatTuple<glm::vec4, 4>::Write(out, glm::vec4(value.x, value.y, value.z, value.w),
                                            context);
    }
    static bool Read(const Json& in, glm::quat& value, JsonReadContext& context) {
        glm::vec4 raw(value.x, value.y, value.z, value.w);
        if (!JsonFloatTuple<glm::vec4, 4>::Read(in, raw, context)) {
            return false;
        }
        value = glm::quat(raw.w, raw.x, raw.y, raw.z);
        return true;
    }
};

// JSON object of a record's fields.
template <HasFields T>
Json ToJsonValue(const T& record, JsonWriteContext context = {}) {
    Json out;
    JsonCodec<T>::Write(out, record, context);
    return out;
}

// Compact JSON text of a record.
template <HasFields T>
std::string ToJson(const T& record) {
    return DumpCompact(ToJsonValue(record));
}

// Fills a record from a JSON value. Fails only when the value is not an object; fields of
// the wrong type are listed in the context and keep their values.
template <HasFields T>
Status FromJsonValue(const Json& value, T& record, JsonReadContext& context) {
    if (!value.is_object()) {
        return Status::Error("expected a JSON object");
    }
    JsonCodec<T>::Read(value, record, context);
    return Status::Ok();
}

// Fills a record from untrusted text, within the limits. Text that is not a JSON object is
// a failure and leaves the record as it was.
template <HasFields T>
Status FromJson(std::string_view text, T& record, const JsonLimits& limits = {}) {
    Json value;
    if (Status parsed = ParseJson(text, value, limits); !parsed.ok()) {
        return parsed;
    }
    if (!value.is_object()) {
        return Status::Error("expected a JSON object");
    }
    JsonReadContext context;
    JsonCodec<T>::Read(value, record, context);
    return Status::Ok();
}

}  // namespace engine
