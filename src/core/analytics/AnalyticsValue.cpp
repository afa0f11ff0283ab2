/*
 * Turns a metric value into text by the type it holds: an enumeration gives its stored name and
 * not its number, the rest go through Number::ToString.
 */
#include "core/analytics/AnalyticsValue.h"

#include "runtime/Number.h"

namespace Talvorin {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, AnalyticsEnumValue>) {
                return v.name;
            } else {
                return Runtime::Number::ToString(v);
            }
        },
        value);
}

} // namespace Talvorin
