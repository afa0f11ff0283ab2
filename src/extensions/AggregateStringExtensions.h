/*
 * Builds one string from a range by turning each item into text at compile-time-chosen branches
 * and putting the delimiter between them. Pointers and optionals are unwrapped by calling TextOf
 * again on what they hold.
 */
#pragma once

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Jyr::Plugins {

class AggregateStringExtensions {
public:
    // The text form of each item (a null item gives the empty text), joined with the delimiter.
    template <class Range>
    static std::string AggregateString(const Range& items, std::string_view delimiter) {
        std::string out;
        // A flag rather than a test for empty out, so an empty first item still gets its
        // delimiter: "" and "a" joined with "," give ",a".
        bool first = true;
        for (const auto& item : items) {
            if (!first) {
                out += delimiter;
            }
            first = false;
            out += TextOf(item);
        }
        return out;
    }

    template <class Range>
    static std::string AggregateString(const Range& items, char delimiter) {
        return AggregateString(items, std::string_view(&delimiter, 1));
    }

    template <class T>
    static std::string TextOf(const T& item) {
        // Strings are tested first, so a const char* is read as text and not unwrapped as a
        // pointer to one character.
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(item));
        } else if constexpr (std::is_same_v<T, bool>) {
            // Must precede the arithmetic branch, since bool is arithmetic too and std::to_chars
            // does not accept it.
            return item ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            std::array<char, 64> buf{};
            auto res = std::to_chars(buf.data(), buf.data() + buf.size(), item);
            return std::string(buf.data(), res.ptr);
        } else if constexpr (requires { item.ToString(); }) {
            return std::string(item.ToString());
        } else if constexpr (requires {
                                 item == nullptr;
                                 *item;
                             }) {
            return item == nullptr ? std::string() : TextOf(*item);
        } else if constexpr (requires {
                                 item.has_value();
                                 *item;
                             }) {
            return item.has_value() ? TextOf(*item) : std::string();
        } else {
            // The condition depends on T, so it fails only when an unsupported type reaches this
            // branch.
            static_assert(sizeof(T) == 0, "no text form for this item type");
        }
    }
};

} // namespace Jyr::Plugins
