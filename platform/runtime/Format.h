/*
 * Lets calls with mixed argument types share one non-template formatter. Format and TryFormat wrap
 * each argument in a FormatArg, whose constructors record a kind and the matching field, and pass
 * the array on as a span. Text and objects are referred to, not copied, which holds because the
 * array and the caller's arguments outlive the call. For example, Format("{0}, {1}", true, 'x')
 * gives "True, x".
 */
#pragma once

#include "runtime/Enum.h"
#include "runtime/Number.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Runtime {

template <typename T>
concept FormattableWith = requires(const T& value, std::string_view format) {
    { value.ToString(format) } -> std::convertible_to<std::string>;
};

// Excluding FormattableWith keeps the two object constructors of FormatArg from both matching a
// type that offers both forms of ToString.
template <typename T>
concept PlainToString = !FormattableWith<T> && requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format. It refers to the caller's value, so it lives only as
// long as the call it is passed to.
class FormatArg {
public:
    // bool and char are left out because they have constructors of their own that show them as
    // text; other integral types, signed char included, are shown as numbers.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            mKind = Kind::Signed;
            mSigned = value;
        } else {
            mKind = Kind::Unsigned;
            mUnsigned = value;
        }
        // The size in bytes is kept because widening to 64 bits loses it, and Number::ToString
        // takes it along with the value.
        mWidth = static_cast<int>(sizeof(T));
    }
    FormatArg(bool value) : mKind(Kind::Text), mText(value ? "True" : "False") {}
    FormatArg(char value) : mKind(Kind::Char), mChar(value) {}
    FormatArg(double value) : mKind(Kind::Double), mDouble(value) {}
    FormatArg(float value) : mKind(Kind::Float), mDouble(value) {}
    // A null pointer becomes empty text, as a string_view must not be built from null.
    FormatArg(const char* value) : mKind(Kind::Text), mText(value == nullptr ? "" : value) {}
    FormatArg(std::string_view value) : mKind(Kind::Text), mText(value) {}
    FormatArg(const std::string& value) : mKind(Kind::Text), mText(value) {}

    // The name is made at once and owned by mName, while the numeric value is kept beside it for
    // the D and X formats.
    template <NamedEnum E>
    FormatArg(E value) : mKind(Kind::Enum), mName(EnumToString(value)) {
        using U = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<U>) {
            mSigned = static_cast<std::int64_t>(static_cast<U>(value));
        } else {
            mUnsigned = static_cast<std::uint64_t>(static_cast<U>(value));
            mUnsignedEnum = true;
        }
        mWidth = static_cast<int>(sizeof(U));
    }

    // Types that convert to string_view are shut out here, so this constructor does not compete
    // with the text ones for them.
    template <typename T>
    requires(FormattableWith<T> && !std::is_convertible_v<const T&, std::string_view>) FormatArg(const T& value)
        : mKind(Kind::Object), mObject(&value) {
        // The lambda captures nothing and so converts to a plain function pointer; it remembers T,
        // which the void pointer has lost.
        mThunk = [](const void* object, std::string_view format) {
            return std::string(static_cast<const T*>(object)->ToString(format));
        };
    }

    template <typename T>
    requires(PlainToString<T> && !std::is_convertible_v<const T&, std::string_view>) FormatArg(const T& value)
        : mKind(Kind::Object), mObject(&value) {
        // The item's format is ignored, so "{0:X}" gives the same text as "{0}" for such a type.
        mThunk = [](const void* object, std::string_view) {
            return std::string(static_cast<const T*>(object)->ToString());
        };
    }

    // The argument's text for a format item's format string.
    std::string ToString(std::string_view format) const;

private:
    enum class Kind { Signed, Unsigned, Double, Float, Text, Char, Enum, Object };

    // Tells which of the fields below are meaningful; the others keep their defaults.
    Kind mKind;
    std::int64_t mSigned = 0;
    std::uint64_t mUnsigned = 0;
    // Holds float arguments too.
    double mDouble = 0;
    // Not owned: it points at the caller's characters or at a literal.
    std::string_view mText;
    char mChar = 0;
    // Size in bytes of the integer or of the enumeration's underlying type.
    int mWidth = 8;
    std::string mName; // an enumeration member's name
    bool mUnsignedEnum = false;
    const void* mObject = nullptr;
    std::string (*mThunk)(const void*, std::string_view) = nullptr;
};

// Composite formatting with the invariant culture: "{index[,alignment][:format]}", "{{" and "}}".
// A malformed format or a missing argument gives nothing.
std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArg> args);
// The same, but a malformed item is copied as it stands instead of failing the whole text.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    // An array cannot have zero elements, so a call without arguments passes an empty span.
    // Doubled braces are still reduced in that case.
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

template <typename... Args>
std::optional<std::string> TryFormat(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return TryFormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return TryFormatList(format, list);
    }
}

} // namespace Runtime
