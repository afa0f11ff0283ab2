#pragma once
// The over-the-air key/value tuning of the title-data key "app_tuning"; every user parses its own value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Fields.h"

namespace Talvorin {

struct OTATuningData {
    static constexpr std::string_view kTitleDataKey = "app_tuning";
    static constexpr std::string_view kDailyTarotNewPlayer = "DailyTarotNewPlayer";

    struct Entry {
        std::string Key;
        std::string Value;
        MIRELO_FIELDS(Key, Value)
    };

    std::int32_t version = 1;
    std::vector<Entry> data;
    MIRELO_FIELDS(version, data)

    // The value of the first entry with a non-empty key equal to this one.
    std::optional<std::string> GetValue(std::string_view key) const;
};

} // namespace Talvorin
