/*
 * Searches entries in list order, so the first of duplicate keys wins; empty keys never match.
 */
#include "core/app/OTATuningData.h"

namespace Talvorin {

std::optional<std::string> OTATuningData::GetValue(std::string_view key) const {
    for (const auto& entry : data) {
        if (!entry.Key.empty() && entry.Key == key) {
            return entry.Value;
        }
    }
    return std::nullopt;
}

} // namespace Talvorin
