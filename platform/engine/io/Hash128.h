#pragma once
// A bundle's 128-bit version: the 32 hexadecimal digits of its content hash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Hash128 {
public:
    Hash128() = default;
    Hash128(std::uint64_t high, std::uint64_t low) : mHigh(high), mLow(low) {}

    // Exactly 32 hexadecimal digits, either letter case; anything else gives none.
    static std::optional<Hash128> TryParse(std::string_view text);
    // As TryParse, with the all-zero hash (not valid) for unreadable text.
    static Hash128 Parse(std::string_view text);

    // The all-zero hash means "no version".
    bool isValid() const { return mHigh != 0 || mLow != 0; }
    std::uint64_t high() const { return mHigh; }
    std::uint64_t low() const { return mLow; }
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;

    friend bool operator==(const Hash128&, const Hash128&) = default;

private:
    std::uint64_t mHigh = 0;
    std::uint64_t mLow = 0;
};

} // namespace Engine
