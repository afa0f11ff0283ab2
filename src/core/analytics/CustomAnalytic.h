#pragma once
// The base of every analytics event: a name, its own attributes and metrics, and the shared
// global tables merged in whenever a sink reads the event.

#include <string>
#include <string_view>

#include "core/analytics/IAnalytic.h"
#include "runtime/DateTime.h"

namespace Talvorin {

class CustomAnalytic : public IAnalytic {
public:
    explicit CustomAnalytic(std::string eventName) : _eventName(std::move(eventName)) {}

    const std::string& EventName() const override { return _eventName; }
    // The event's own entries, then every global one; an event's own key keeps its value.
    AnalyticsAttributes Attributes() const override;
    AnalyticsMetrics Metrics() const override;

    void AddAttribute(std::string_view key, std::string_view value) override;
    // A missing text is sent as the empty text.
    void AddAttribute(std::string_view key, const char* value);
    void AddAttribute(std::string_view key, const Runtime::DateTime& value);
    void AddMetric(std::string_view key, AnalyticsValue value) override;
    template <Runtime::NamedEnum E>
    void AddMetric(std::string_view key, E value) {
        AddMetric(key, AnalyticsValue(AnalyticsEnumValue::Of(value)));
    }

    static void SetGlobalAttribute(std::string_view key, std::string_view value);
    static void SetGlobalMetric(std::string_view key, AnalyticsValue value);
    static const AnalyticsAttributes& GlobalAttributes();
    static const AnalyticsMetrics& GlobalMetrics();

private:
    AnalyticsMetrics _metrics;
    AnalyticsAttributes _attributes;
    std::string _eventName;
};

} // namespace Talvorin
