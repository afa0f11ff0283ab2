#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace Runtime {

// Numbers to and from text exactly as the managed runtime does with the invariant culture.
// Formats: standard letters with an optional precision (D, X, N, F, E, G, P, R) and custom
// patterns (0 # . , % E+0 ; sections, quoted literals). An invalid format gives "".
// Doubles print the shortest round-tripping text ("0.1", "1E+20", "NaN", "-Infinity").
class Number {
public:
    static std::string ToString(std::int64_t value, std::string_view format, int byteWidth);
    static std::string ToString(std::uint64_t value, std::string_view format, int byteWidth);
    static std::string ToString(double value, std::string_view format = {});
    static std::string ToString(float value, std::string_view format = {});
    static std::string ToString(bool value) { return value ? "True" : "False"; }

    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string ToString(T value, std::string_view format = {}) {
        if constexpr (std::is_signed_v<T>) {
            return ToString(static_cast<std::int64_t>(value), format, static_cast<int>(sizeof(T)));
        } else {
            return ToString(static_cast<std::uint64_t>(value), format, static_cast<int>(sizeof(T)));
        }
    }

    // Integers: [ws][+|-]digits[ws], false on overflow. Floating point: also a decimal point,
    // group commas in the integral part, an exponent, "NaN" and "[-]Infinity"; a too large
    // value reads as infinity.
    static bool TryParse(std::string_view text, std::int64_t& result, std::int64_t min = INT64_MIN,
                         std::int64_t max = INT64_MAX);
    static bool TryParse(std::string_view text, std::uint64_t& result, std::uint64_t max = UINT64_MAX);
    static bool TryParse(std::string_view text, double& result);
    static bool TryParse(std::string_view text, float& result);
    // "True"/"False" in any case, surrounding white space allowed.
    static bool TryParse(std::string_view text, bool& result);

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> &&
             !std::same_as<T, std::uint64_t>) static bool TryParse(std::string_view text, T& result) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t wide = 0;
            if (!TryParse(text, wide, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
                return false;
            }
            result = static_cast<T>(wide);
        } else {
            std::uint64_t wide = 0;
            if (!TryParse(text, wide, std::numeric_limits<T>::max())) {
                return false;
            }
            result = static_cast<T>(wide);
        }
        return true;
    }
};

} // namespace Runtime
