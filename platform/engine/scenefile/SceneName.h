#pragma once
// Equality of the short names a scene is made of (types, fields, keys, blocks): they differ in
// length or early, and a library call per comparison costs more than the comparison itself.

#include <cstddef>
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

} // namespace Engine
