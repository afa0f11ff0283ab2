#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// ASCII-only helpers the invariant parsers share (culture-free by design).
namespace Runtime::Ascii {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 0-15 for a hex digit in either case, else -1.
constexpr int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of 1 to 16 hex digits in either case, with nothing else around them; none otherwise.
constexpr std::optional<std::uint64_t> ParseHex(std::string_view digits) {
    if (digits.empty() || digits.size() > 16) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const int v = HexValue(c);
        if (v < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint64_t>(v);
    }
    return value;
}

constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) {
            return false;
        }
    }
    return true;
}

constexpr bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Length of the run of equal characters starting at i.
constexpr int RunLength(std::string_view s, std::size_t i) {
    std::size_t j = i;
    while (j < s.size() && s[j] == s[i]) {
        ++j;
    }
    return static_cast<int>(j - i);
}

} // namespace Runtime::Ascii
