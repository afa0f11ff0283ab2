#pragma once
// A metric value: 32- or 64-bit integer, float, boolean or an enumeration value (sent by name).

#include <cstdint>
#include <string>
#include <variant>

#include "runtime/Enum.h"

namespace Talvorin {

struct AnalyticsEnumValue {
    std::string name;
    std::int64_t value = 0;
    bool operator==(const AnalyticsEnumValue&) const = default;

    template <Runtime::NamedEnum E>
    static AnalyticsEnumValue Of(E e) {
        return {Runtime::EnumToString(e), static_cast<std::int64_t>(e)};
    }
};

using AnalyticsValue = std::variant<std::int32_t, std::int64_t, float, double, bool, AnalyticsEnumValue>;

// The invariant text of a value, as the sinks write it ("True", "0.5", "SheHer").
std::string AnalyticsValueText(const AnalyticsValue& value);

} // namespace Talvorin
