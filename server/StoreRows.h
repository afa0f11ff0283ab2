/*
 * Reads a nullable integer column and looks a key up in a list.
 */
#pragma once

#include "server/SqliteStatement.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

// Small reading helpers the domain stores share.
class StoreRows {
public:
    static std::optional<std::int64_t> OptionalInt(const SqliteStatement& s, int column) {
        // SQL NULL becomes nullopt, so callers can tell it from a stored 0.
        if (s.IsNull(column))
            return std::nullopt;
        return s.Int(column);
    }

    static bool Contains(const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
};

} // namespace Server
