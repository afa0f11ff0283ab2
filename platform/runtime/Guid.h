#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Runtime {

// A 128-bit identifier with the managed runtime's texts (lower-case hex).
class Guid {
public:
    static const Guid Empty;

    constexpr Guid() = default;
    // Bytes in the order the hyphenated text shows them.
    constexpr explicit Guid(const std::array<std::uint8_t, 16>& textOrderBytes) : mBytes(textOrderBytes) {}

    // A random (version 4) identifier.
    static Guid NewGuid();

    // Accepts the "N", "D", "B" and "P" texts in either case, surrounding white space allowed.
    static bool TryParse(std::string_view text, Guid& result);
    static std::optional<Guid> Parse(std::string_view text);

    // "D": xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.
    std::string ToString() const;
    // "N" (32 digits), "D", "B" ({D}), "P" ((D)); any other format gives "".
    std::string ToString(std::string_view format) const;

    constexpr const std::array<std::uint8_t, 16>& Bytes() const { return mBytes; }
    // The managed byte layout (first three fields little-endian).
    std::array<std::uint8_t, 16> ToByteArray() const;

    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> mBytes{};
};

inline constexpr Guid Guid::Empty{};

} // namespace Runtime
