/*
 * Chooses each conversion at compile time from the static type. Write and Read are if-constexpr
 * chains in which the first matching kind wins, so the order of branches matters. Containers,
 * optionals, pointers and records call the same two templates again for their parts, while most
 * scalars end in non-template helpers. A failed read throws JsonConversionError, and each
 * enclosing list, map or record adds its index or member through FailAt on the way out, so the
 * final message carries the path to the bad value.
 */
#pragma once
// Typed values to and from JSON trees, in the form the backend texts use: records as objects
// with one member per declared field (declared order), enumerations by member name, date-times
// as round-trip text with their kind, durations in the constant "c" text, 64-bit integers as
// numbers. Reading keeps a record's fresh values for members the text lacks.
//
// A type outside these kinds converts by specializing JsonConverter<T> with
//     static void Write(const T&, JsonValue&);  static void Read(const JsonValue&, T&);

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Fields.h"
#include "runtime/Ascii.h"
#include "runtime/DateTime.h"
#include "runtime/Enum.h"
#include "runtime/TimeSpan.h"

namespace Talvorin {

using JsonValue = nlohmann::ordered_json;

// A value that cannot take the JSON form, or JSON that cannot take the requested type.
class JsonConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Left undefined on purpose: kHasConverter can then tell a specialized type from an unspecialized
// one. A specialization must be visible before the type is first converted.
template <class T, class = void>
struct JsonConverter; // specialize for types outside the built-in kinds

class JsonConvert {
public:
    template <class T>
    static JsonValue ToJson(const T& value) {
        JsonValue out;
        Write(value, out);
        return out;
    }

    // Needs a T that can be value-initialized. Because Read starts from that fresh value, members
    // absent from the JSON keep their declared defaults.
    template <class T>
    static T FromJson(const JsonValue& in) {
        T value{};
        Read(in, value);
        return value;
    }

    template <class T>
    static void Write(const T& value, JsonValue& out);

    // Reads into an existing value. Record members missing from the JSON stay untouched, so
    // passing a used object merges into it, whereas lists, sets and maps are emptied first.
    template <class T>
    static void Read(const JsonValue& in, T& value);

    static std::string Describe(const JsonValue& in);

private:
    // These tests match exact standard templates and are false for everything else. A std::array
    // or std::unordered_set therefore matches no container branch and needs its own JsonConverter.
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsPointer : std::false_type {};
    template <class T>
    struct IsPointer<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsPointer<std::unique_ptr<T>> : std::true_type {};
    template <class T>
    struct IsSequence : std::false_type {};
    template <class T, class A>
    struct IsSequence<std::vector<T, A>> : std::true_type {};
    template <class T, class A>
    struct IsSequence<std::list<T, A>> : std::true_type {};
    template <class T>
    struct IsSet : std::false_type {};
    template <class T, class C, class A>
    struct IsSet<std::set<T, C, A>> : std::true_type {};
    template <class T>
    struct IsMap : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsMap<std::map<K, V, C, A>> : std::true_type {};
    template <class K, class V, class H, class E, class A>
    struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

    // True only when both Write and Read can be called; a specialization with just one of them
    // counts as absent, and the type falls through to the built-in kinds.
    template <class T>
    static constexpr bool kHasConverter = requires(const T& c, T& m, JsonValue& j, const JsonValue& cj) {
        JsonConverter<T>::Write(c, j);
        JsonConverter<T>::Read(cj, m);
    };

    static void WriteFloat(double value, JsonValue& out);
    // The limits are those of the target type, so a value outside them fails instead of wrapping.
    static std::int64_t ReadInteger(const JsonValue& in, std::int64_t min, std::int64_t max);
    static std::uint64_t ReadUnsigned(const JsonValue& in, std::uint64_t max);
    static double ReadFloat(const JsonValue& in);
    static bool ReadBool(const JsonValue& in);
    static void WriteDateTime(const Runtime::DateTime& value, JsonValue& out);
    static Runtime::DateTime ReadDateTime(const JsonValue& in);
    static Runtime::TimeSpan ReadTimeSpan(const JsonValue& in);
    // Being noreturn lets the value-returning readers end in a call to Fail without a return
    // statement.
    [[noreturn]] static void Fail(const JsonValue& in, std::string_view type);
    [[noreturn]] static void FailAt(const JsonConversionError& inner, std::string_view member);

    template <class K>
    static std::string KeyText(const K& key);
    template <class K>
    static K KeyFrom(const std::string& text);
};

// The converter test comes first so that a specialization overrides a built-in kind, and bool
// comes before the integral branch because bool is itself an integral type.
template <class T>
void JsonConvert::Write(const T& value, JsonValue& out) {
    if constexpr (kHasConverter<T>) {
        JsonConverter<T>::Write(value, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Runtime::NamedEnum<T>, "declare the enumeration's names with RUNTIME_ENUM");
        std::string name = Runtime::EnumToString(value);
        // A member name cannot begin with a digit or a minus sign, so such a text is a bare
        // number. An unnamed value 7 is written as the number 7, which the integer path of Read
        // takes back.
        if (!name.empty() && (Runtime::Ascii::IsDigit(name[0]) || name[0] == '-')) {
            out = static_cast<std::underlying_type_t<T>>(value); // no member of that value
        } else {
            out = std::move(name);
        }
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteFloat(static_cast<double>(value), out);
        // Replaces what WriteFloat stored. Widening 0.1f directly gives about 0.10000000149; going
        // through the text "0.1" gives the double nearest 0.1. NaN and infinities skip this and
        // keep their texts.
        if constexpr (std::is_same_v<T, float>) {
            // Shortest text that gives the float back, so 0.1f is written 0.1.
            if (std::isfinite(value)) {
                std::array<char, 32> buf{};
                auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
                double shortest = 0;
                std::from_chars(buf.data(), res.ptr, shortest);
                out = shortest;
            }
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out = std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Runtime::DateTime>) {
        WriteDateTime(value, out);
    } else if constexpr (std::is_same_v<T, Runtime::TimeSpan>) {
        out = value.ToString();
    } else if constexpr (IsOptional<T>::value || IsPointer<T>::value) {
        // The wrapper leaves no trace in the JSON: a held value is written as if it were bare, and
        // an empty one as null.
        if (value) {
            Write(*value, out);
        } else {
            out = nullptr;
        }
    } else if constexpr (IsSequence<T>::value || IsSet<T>::value) {
        // Set before the loop so that an empty container is written as [] and not as null.
        out = JsonValue::array();
        for (const auto& item : value) {
            JsonValue element;
            Write(item, element);
            out.push_back(std::move(element));
        }
    } else if constexpr (IsMap<T>::value) {
        out = JsonValue::object();
        for (const auto& [key, item] : value) {
            JsonValue element;
            Write(item, element);
            // Keys become text because JSON object members have only text names.
            out[KeyText(key)] = std::move(element);
        }
    } else if constexpr (HasMireloFields<T>) {
        out = JsonValue::object();
        VisitFields(value, [&out](const char* name, const auto& field) {
            JsonValue member;
            try {
                Write(field, member);
            } catch (const JsonConversionError& e) {
                // Rethrows with this member's name in the path, so an error deep in nested records
                // names each record field on the way.
                FailAt(e, name);
            }
            out[name] = std::move(member);
        });
    } else {
        // The condition depends on T, so the assertion fires only when an unsupported type is
        // actually used.
        static_assert(sizeof(T) == 0, "no JSON form for this type: declare MIRELO_FIELDS or a JsonConverter");
    }
}

// Mirrors the branches of Write but is more lenient about the JSON form. Null empties texts,
// optionals, pointers and containers and resets records; the built-in numbers, bool, enumerations,
// dates and durations refuse it.
template <class T>
void JsonConvert::Read(const JsonValue& in, T& value) {
    if constexpr (kHasConverter<T>) {
        JsonConverter<T>::Read(in, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(in);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Runtime::NamedEnum<T>, "declare the enumeration's names with RUNTIME_ENUM");
        using U = std::underlying_type_t<T>;
        if (in.is_string()) {
            if (!Runtime::TryParseEnum(in.get<std::string>(), value, true)) {
                Fail(in, "enumeration");
            }
            return;
        }
        // The cap matters for a 64-bit unsigned underlying type: its maximum cast straight to a
        // signed value would be -1, and every number would be refused.
        value = static_cast<T>(
            ReadInteger(in, std::numeric_limits<U>::min(),
                        static_cast<std::int64_t>(std::min<std::uint64_t>(std::numeric_limits<U>::max(), INT64_MAX))));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // For an 8-bit type, 200 exceeds the limit of 127 and fails rather than becoming -56.
        value = static_cast<T>(ReadInteger(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadUnsigned(in, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadFloat(in));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_null()) {
            value.clear();
        } else if (in.is_string()) {
            value = in.get<std::string>();
        } else if (in.is_number() || in.is_boolean()) {
            value = in.dump(); // the managed reader takes a scalar as its text
        } else {
            Fail(in, "string");
        }
    } else if constexpr (std::is_same_v<T, Runtime::DateTime>) {
        value = ReadDateTime(in);
    } else if constexpr (std::is_same_v<T, Runtime::TimeSpan>) {
        value = ReadTimeSpan(in);
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            // Read into a separate value first, so a failure leaves the old content of the
            // optional in place.
            typename T::value_type inner{};
            Read(in, inner);
            value = std::move(inner);
        }
    } else if constexpr (IsPointer<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            using Inner = typename T::element_type;
            // A new object is always built, so other owners of a shared pointer keep the old one
            // unchanged. A unique_ptr can be moved into either pointer kind.
            auto inner = std::make_unique<Inner>();
            Read(in, *inner);
            value = std::move(inner);
        }
    } else if constexpr (IsSequence<T>::value || IsSet<T>::value) {
        // Old elements go before anything is checked; if element 2 fails, elements 0 and 1 remain
        // in the container.
        value.clear();
        if (in.is_null()) {
            return;
        }
        if (!in.is_array()) {
            Fail(in, "array");
        }
        std::size_t index = 0;
        for (const auto& element : in) {
            typename T::value_type item{};
            try {
                Read(element, item);
            } catch (const JsonConversionError& e) {
                // With a bad member "x" in element 2, the path becomes "[2].x", and the enclosing
                // record puts its own field name in front.
                FailAt(e, "[" + std::to_string(index) + "]");
            }
            // Equal elements collapse into one in a set, yet the index still counts JSON
            // positions.
            if constexpr (IsSet<T>::value) {
                value.insert(std::move(item));
            } else {
                value.push_back(std::move(item));
            }
            ++index;
        }
    } else if constexpr (IsMap<T>::value) {
        value.clear();
        if (in.is_null()) {
            return;
        }
        if (!in.is_object()) {
            Fail(in, "object");
        }
        for (const auto& [key, element] : in.items()) {
            typename T::mapped_type item{};
            try {
                Read(element, item);
                // Different texts can give the same key, as "7" and "07" do for integers; the
                // later one wins. The key is converted inside the try so that a bad key is also
                // reported with its path.
                value.insert_or_assign(KeyFrom<typename T::key_type>(key), std::move(item));
            } catch (const JsonConversionError& e) {
                FailAt(e, key);
            }
        }
    } else if constexpr (HasMireloFields<T>) {
        if (in.is_null()) {
            // Null resets the whole record to its defaults and returns before OnDeserialized, so
            // the hook does not run.
            value = T{};
            return;
        }
        if (!in.is_object()) {
            Fail(in, "object");
        }
        VisitFields(value, [&in](const char* name, auto& field) {
            // Names must match exactly, and JSON members without a declared field are ignored. A
            // member present as null is not treated as missing: it goes to Read, where an integer
            // field fails.
            auto it = in.find(name);
            if (it == in.end()) {
                return; // keeps the fresh value
            }
            try {
                Read(*it, field);
            } catch (const JsonConversionError& e) {
                FailAt(e, name);
            }
        });
        // Runs only after all fields were read without error. Nested records have finished their
        // own hook by then, so an outer hook can rely on them.
        if constexpr (requires(T & t) { t.OnDeserialized(); }) {
            value.OnDeserialized();
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: declare MIRELO_FIELDS or a JsonConverter");
    }
}

// Gives the text form that KeyFrom reads back for texts, enumerations and numeric keys.
template <class K>
std::string JsonConvert::KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        JsonValue v;
        Write(key, v);
        // An enumeration value without a member was written as a number, so its digits become the
        // key.
        return v.is_string() ? v.get<std::string>() : v.dump();
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(sizeof(K) == 0, "map keys must be texts, integers or enumerations");
    }
}

// Wraps the key text as a JSON string and hands it to Read, whose integer readers also accept
// numeric text: "42" becomes 42 with the usual range check.
template <class K>
K JsonConvert::KeyFrom(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K key{};
        JsonValue v = text;
        if constexpr (std::is_enum_v<K>) {
            // The enumeration branch of Read treats text as a name, so a numeric key that
            // ParseEnum does not take is turned into a JSON number first. Text that is neither
            // stays as it is and is left to Read.
            if (!Runtime::ParseEnum<K>(text, true)) {
                std::int64_t n = 0;
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
                if (ec == std::errc() && end == text.data() + text.size()) {
                    v = n;
                }
            }
        }
        Read(v, key);
        return key;
    }
}

} // namespace Talvorin
