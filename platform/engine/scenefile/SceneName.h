#pragma once
// Equality of the short names a scene is made of (types, fields, keys, blocks): they differ in
// length or early, and a library call per comparison costs more than the comparison itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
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
