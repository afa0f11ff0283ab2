#pragma once

#include <string>
#include <string_view>

#include "core/analytics/AnalyticsTable.h"
#include "core/analytics/AnalyticsValue.h"

namespace Talvorin {

using AnalyticsAttributes = AnalyticsTable<std::string>;
using AnalyticsMetrics = AnalyticsTable<AnalyticsValue>;

class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual const std::string& EventName() const = 0;
    // Each read builds a new table, so a sink may add to it freely.
    virtual AnalyticsAttributes Attributes() const = 0;
    virtual AnalyticsMetrics Metrics() const = 0;
    virtual void AddAttribute(std::string_view key, std::string_view value) = 0;
    virtual void AddMetric(std::string_view key, AnalyticsValue value) = 0;
};

} // namespace Talvorin
