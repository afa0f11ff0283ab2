/*
 * Turns records into JSON text and back by choosing a form for each type at compile time. Write
 * and Reader::Read each hold one chain of if constexpr branches and call themselves for vector
 * items and record fields, while the leaves go to the plain functions and the token methods. The
 * two chains mirror each other, so a type added to one needs its branch in the other. A throw can
 * come halfway and leave partial text or a partly filled record, which the caller has to discard
 * before it turns to the front.
 */
#pragma once
// Records to JSON text and back without a JSON tree in between, over the same declared fields
// (MIRELO_FIELDS) and in the same form as the generic front. It covers the plain form the game
// writes itself; anything else (an odd type, an unknown enumeration name, a non-ASCII text, a
// syntax error) raises DirectJson::NotPlain and the caller hands the text to the front, which
// decides, logs and raises JsonParseError for what is not JSON.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/Fields.h"
#include "foundation/JsonConvert.h"
#include "runtime/DateTime.h"
#include "runtime/Enum.h"

namespace Talvorin::DirectJson {

// Not derived from std::exception, so a handler for that type does not catch it; callers have to
// name NotPlain.
struct NotPlain {};

void WriteString(std::string& out, std::string_view text);
void WriteInt(std::string& out, std::int64_t value);
void WriteUnsigned(std::string& out, std::uint64_t value);
void WriteFloat(std::string& out, float value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void Write(std::string& out, const T& value) {
    // bool has to come before the integral branches, because is_integral_v is true for it and it
    // would be written as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        const std::string name = Runtime::EnumToString(value);
        // A text that is empty or starts like a number is not a member name, so a value outside
        // the enumeration is refused here.
        if (name.empty() || Runtime::Ascii::IsDigit(name[0]) || name[0] == '-') {
            throw NotPlain{};
        }
        WriteString(out, name);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        WriteInt(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        WriteUnsigned(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        WriteFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteString(out, value);
    } else if constexpr (std::is_same_v<T, Runtime::DateTime>) {
        // Read parses this form with RoundtripKind; the two have to change together.
        WriteString(out, value.ToString("o"));
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            Write(out, item);
        }
        out += ']';
    } else if constexpr (HasMireloFields<T>) {
        out += '{';
        bool first = true;
        VisitFields(value, [&](const char* name, const auto& field) {
            if (!first) {
                out += ',';
            }
            first = false;
            out += '"';
            // The name goes in without escaping, so a field name must be plain ASCII with no
            // quote, backslash or control character. Key demands the same when reading.
            out += name;
            out += "\":";
            Write(out, field);
        });
        out += '}';
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "no direct JSON form for this type");
    }
}

class Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}

    char Peek();
    void Expect(char c);
    bool Consume(char c);
    bool AtEnd();
    std::string String();
    // A member name: plain ASCII without escapes, viewed in place.
    std::string_view Key();
    std::int64_t Integer(std::int64_t min, std::int64_t max);
    std::uint64_t Unsigned(std::uint64_t max);
    double Number();
    bool Bool();
    void Skip(int depth = 0);

    // Calls member once for each key, with the reader just behind the colon. The callback must
    // take exactly one value, by Read or Skip, or the following Consume looks at the wrong
    // character.
    template <class Fn>
    void Object(Fn&& member) {
        Expect('{');
        if (Consume('}')) {
            return;
        }
        do {
            std::string_view key = Key();
            Expect(':');
            member(key);
        } while (Consume(','));
        Expect('}');
    }

    template <class T>
    void Read(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            value = Bool();
        } else if constexpr (std::is_enum_v<T>) {
            if (!Runtime::TryParseEnum(String(), value, true)) {
                throw NotPlain{};
            }
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            // The limits of T are checked before the cast: for an int8_t, 127 is stored and 128
            // throws NotPlain.
            value = static_cast<T>(Integer(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(Unsigned(std::numeric_limits<T>::max()));
        } else if constexpr (std::is_same_v<T, float>) {
            value = static_cast<float>(Number());
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = String();
        } else if constexpr (std::is_same_v<T, Runtime::DateTime>) {
            if (!Runtime::DateTime::TryParse(String(), value, Runtime::DateTimeStyles::RoundtripKind)) {
                throw NotPlain{};
            }
        } else if constexpr (IsVector<T>::value) {
            // Old items go first, so reading into a used vector, or meeting the same key twice,
            // replaces the list and does not extend it.
            value.clear();
            Expect('[');
            if (Consume(']')) {
                return;
            }
            do {
                Read(value.emplace_back());
            } while (Consume(','));
            Expect(']');
        } else if constexpr (HasMireloFields<T>) {
            // Members may come in any order. A field whose key is absent keeps the value it had
            // before the read, and an unknown key is skipped with its value.
            Object([&](std::string_view key) {
                bool found = false;
                VisitFields(value, [&](const char* name, auto& field) {
                    // Once a field has taken the value the reader has moved on, so found keeps a
                    // second field from reading again for the same key.
                    if (!found && key == name) {
                        found = true;
                        Read(field);
                    }
                });
                if (!found) {
                    Skip();
                }
            });
            // Types that declare this hook get it after their last member has been read, even for
            // an empty object.
            if constexpr (requires(T & t) { t.OnDeserialized(); }) {
                value.OnDeserialized();
            }
        } else {
            static_assert(sizeof(T) == 0, "no direct JSON form for this type");
        }
    }

private:
    void SkipWs();
    std::string_view NumberToken();

    // A view only: the text must outlive the reader and the keys it hands out.
    std::string_view mText;
    // Stays at or below mText.size(), which the substr calls rely on, as they throw for a start
    // beyond the end.
    std::size_t mPos = 0;
};

} // namespace Talvorin::DirectJson
