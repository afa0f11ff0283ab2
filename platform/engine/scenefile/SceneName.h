#pragma once
// Equality of the short names a scene is made of (types, fields, keys, blocks): they differ in
// length or early, and a library call per comparison costs more than the comparison itself.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine {

inline bool SameName(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    // Eight (or four) bytes at a time, the last word overlapping the one before: no byte past
    // either end.
    if (size >= 8) {
        const auto word = [](const char* at) {
            std::uint64_t value;
            std::memcpy(&value, at, sizeof value);
            return value;
        };
        for (std::size_t i = 0; i + 8 < size; i += 8) {
            if (word(x + i) != word(y + i))
                return false;
        }
        return word(x + size - 8) == word(y + size - 8);
    }
    if (size >= 4) {
        const auto word = [](const char* at) {
            std::uint32_t value;
            std::memcpy(&value, at, sizeof value);
            return value;
        };
        return word(x) == word(y) && word(x + size - 4) == word(y + size - 4);
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

// FNV-1a, inline: for tables of such names, where the library's hash is a call per lookup.
struct SceneNameHash {
    std::size_t operator()(std::string_view name) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return std::size_t(hash ^ (hash >> 32));
    }
};

} // namespace Engine
