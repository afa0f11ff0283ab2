/*
 * Turns enumeration values into text and back by means of a table built from the enumerator list
 * itself. The macros at the end define an overload of RuntimeEnumInfo for one enumeration, which
 * builds the table on its first call and returns the same one from then on. The function templates
 * find that overload through GetEnumInfo by argument-dependent lookup and leave the work to the
 * table. The overload must therefore stand in the enumeration's own namespace, or be a friend in
 * the class that holds it.
 */
#pragma once

#include "runtime/Ascii.h"
#include "runtime/Number.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime {

// The names of one enumeration, declared once next to it with RUNTIME_ENUM / RUNTIME_FLAGS:
//   enum class PronounSet { None, SheHer, HeHim, TheyThem };
//   RUNTIME_ENUM(PronounSet, None, SheHer, HeHim, TheyThem)
// Inside a class, RUNTIME_NESTED_ENUM / RUNTIME_NESTED_FLAGS declare it as a friend instead.
template <typename E>
class EnumInfo {
public:
    using Underlying = std::underlying_type_t<E>;

    struct Entry {
        E value;
        std::string name;
    };

    // The n-th name belongs to the n-th value, since the macro makes both from one list; "None,
    // SheHer" splits at the comma and Trim drops the blank. Pairing stops at the shorter of the
    // two.
    EnumInfo(std::string_view names, std::initializer_list<E> values, bool flags) : mFlags(flags) {
        auto value = values.begin();
        while (!names.empty() && value != values.end()) {
            std::size_t comma = names.find(',');
            mEntries.push_back({*value++, std::string(Ascii::Trim(names.substr(0, comma)))});
            names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        }
        mByValue = mEntries;
        // Bits makes negative values sort after the positive ones, and the stable sort keeps
        // aliases of one value in declaration order.
        std::stable_sort(mByValue.begin(), mByValue.end(),
                         [](const Entry& a, const Entry& b) { return Bits(a.value) < Bits(b.value); });
    }

    bool IsFlags() const { return mFlags; }
    // In declaration order.
    const std::vector<Entry>& Entries() const { return mEntries; }

    // The first match in declaration order wins, so of several names for one value the first
    // declared is written. The pointer refers into this table; null means the value has no name of
    // its own.
    const std::string* NameOf(E value) const {
        for (const auto& entry : mEntries) {
            if (entry.value == value) {
                return &entry.name;
            }
        }
        return nullptr;
    }

    std::string ToString(E value) const {
        if (const std::string* name = NameOf(value)) {
            return *name;
        }
        // With A=1, B=2, AB=3 and C=4, the value 7 picks C, then AB, and reads "AB, C". The value
        // 9 picks A, is left with 8, and falls through to the decimal "9".
        if (mFlags && Bits(value) != 0) {
            // Highest values first so composite names win, then written in ascending value order.
            std::uint64_t remaining = Bits(value);
            std::vector<const Entry*> picked;
            for (auto it = mByValue.rbegin(); it != mByValue.rend() && remaining != 0; ++it) {
                std::uint64_t bits = Bits(it->value);
                // A zero member would match every value, so it is skipped. Subtracting equals
                // clearing the bits here, because the test has shown that all of them are set.
                if (bits != 0 && (remaining & bits) == bits) {
                    remaining -= bits;
                    picked.push_back(&*it);
                }
            }
            if (remaining == 0) {
                std::string text;
                for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
                    if (!text.empty()) {
                        text += ", ";
                    }
                    text += (*it)->name;
                }
                return text;
            }
        }
        return Number::ToString(static_cast<Underlying>(value));
    }

    // On failure result keeps its former value, since it is assigned only just before returning
    // true.
    bool TryParse(std::string_view text, E& result, bool ignoreCase) const {
        text = Ascii::Trim(text);
        if (text.empty()) {
            return false;
        }
        // No enumerator name can start with a digit or a sign, so such text is read as a number
        // only.
        if (Ascii::IsDigit(text[0]) || text[0] == '-' || text[0] == '+') {
            Underlying number{};
            if (!Number::TryParse(text, number)) {
                return false;
            }
            E value = static_cast<E>(number);
            // With flags 1, 2 and 4, "6" is accepted and "8" refused; zero passes even if no
            // member has that value. Without flags the number must match a member exactly.
            if (mFlags ? (Bits(value) & ~AllBits()) != 0 : NameOf(value) == nullptr) {
                return false;
            }
            result = value;
            return true;
        }
        if (!mFlags) {
            const Entry* entry = Find(text, ignoreCase);
            if (entry == nullptr) {
                return false;
            }
            result = entry->value;
            return true;
        }
        std::uint64_t bits = 0;
        // Every piece must be a member name: a number inside the list, or the empty piece after
        // the comma in "A,", fails the whole text.
        while (true) {
            std::size_t comma = text.find(',');
            const Entry* entry = Find(Ascii::Trim(text.substr(0, comma)), ignoreCase);
            if (entry == nullptr) {
                return false;
            }
            bits |= Bits(entry->value);
            if (comma == std::string_view::npos) {
                break;
            }
            text = text.substr(comma + 1);
        }
        result = static_cast<E>(static_cast<Underlying>(bits));
        return true;
    }

private:
    // Goes through the underlying type, so a negative value is sign-extended to 64 bits; casting
    // back to that type restores it.
    static std::uint64_t Bits(E value) { return static_cast<std::uint64_t>(static_cast<Underlying>(value)); }

    std::uint64_t AllBits() const {
        std::uint64_t all = 0;
        for (const auto& entry : mEntries) {
            all |= Bits(entry.value);
        }
        return all;
    }

    // The exact pass runs first, so that names differing only in case can still be told apart when
    // ignoreCase is set.
    const Entry* Find(std::string_view name, bool ignoreCase) const {
        for (const auto& entry : mEntries) {
            if (entry.name == name) {
                return &entry;
            }
        }
        if (ignoreCase) {
            for (const auto& entry : mEntries) {
                if (Ascii::EqualsIgnoreCase(entry.name, name)) {
                    return &entry;
                }
            }
        }
        return nullptr;
    }

    bool mFlags;
    std::vector<Entry> mEntries;
    std::vector<Entry> mByValue;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E* tag) {
    { RuntimeEnumInfo(tag) } -> std::same_as<const EnumInfo<E>&>;
};

// The null pointer only selects the overload by its type and is never read.
template <NamedEnum E>
const EnumInfo<E>& GetEnumInfo() {
    return RuntimeEnumInfo(static_cast<E*>(nullptr));
}

// The member's name; flags as "A, B" in ascending value order; zero as its name or "0";
// anything else as its decimal value.
template <NamedEnum E>
std::string EnumToString(E value) {
    return GetEnumInfo<E>().ToString(value);
}

// By exact name (or ignoring ASCII case), by a comma list of names for flags, or by a decimal
// that names a defined value (flags: only defined bits).
template <NamedEnum E>
bool TryParseEnum(std::string_view text, E& result, bool ignoreCase = false) {
    return GetEnumInfo<E>().TryParse(text, result, ignoreCase);
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    E value{};
    if (!TryParseEnum(text, value, ignoreCase)) {
        return std::nullopt;
    }
    return value;
}

// A flags combination without a name of its own counts as undefined here, even though EnumToString
// can write it.
template <NamedEnum E>
bool IsEnumDefined(E value) {
    return GetEnumInfo<E>().NameOf(value) != nullptr;
}

// In declaration order; aliases of one value each add an entry.
template <NamedEnum E>
std::vector<E> GetEnumValues() {
    std::vector<E> values;
    for (const auto& entry : GetEnumInfo<E>().Entries()) {
        values.push_back(entry.value);
    }
    return values;
}

} // namespace Runtime

// The list must hold bare enumerator names without "= value", because it is used both as text and
// as initializers; "using enum" lets those names stand unqualified. An enumerator left out of the
// list is written as a number.
#define RUNTIME_ENUM_INFO_(prefix, Type, flags, ...)                                                                   \
    prefix inline const ::Runtime::EnumInfo<Type>& RuntimeEnumInfo(Type*) {                                            \
        using enum Type;                                                                                               \
        static const ::Runtime::EnumInfo<Type> info(#__VA_ARGS__, {__VA_ARGS__}, flags);                               \
        return info;                                                                                                   \
    }

#define RUNTIME_ENUM(Type, ...) RUNTIME_ENUM_INFO_(, Type, false, __VA_ARGS__)
#define RUNTIME_FLAGS(Type, ...) RUNTIME_ENUM_INFO_(, Type, true, __VA_ARGS__)
#define RUNTIME_NESTED_ENUM(Type, ...) RUNTIME_ENUM_INFO_(friend, Type, false, __VA_ARGS__)
#define RUNTIME_NESTED_FLAGS(Type, ...) RUNTIME_ENUM_INFO_(friend, Type, true, __VA_ARGS__)
