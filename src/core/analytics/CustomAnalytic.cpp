/*
 * Stores an event's own entries and two program-wide tables, and joins them each time Attributes
 * or Metrics is called. Globals set after an event was created therefore still appear in it, and
 * each result is a separate copy.
 */
#include "core/analytics/CustomAnalytic.h"

#include "core/analytics/DateTimeAnalyticsExtensions.h"
#include "engine/core/ResetRegistry.h"

namespace Talvorin {
namespace {

AnalyticsAttributes& GlobalAttributeTable() {
    static AnalyticsAttributes table;
    return table;
}

AnalyticsMetrics& GlobalMetricTable() {
    static AnalyticsMetrics table;
    return table;
}

const Engine::ResetRegistration kReset{"Talvorin.CustomAnalytic.Globals", [] {
                                           GlobalAttributeTable().Clear();
                                           GlobalMetricTable().Clear();
                                       }};

template <class Table>
Table Merged(const Table& own, const Table& global) {
    // Starting from the event's own entries lets them win: own {a: 1} with global {a: 2, b: 3}
    // gives {a: 1, b: 3}.
    Table merged = own;
    for (const auto& [key, value] : global) {
        merged.AddIfAbsent(key, value);
    }
    return merged;
}

} // namespace

AnalyticsAttributes CustomAnalytic::Attributes() const { return Merged(_attributes, GlobalAttributeTable()); }

AnalyticsMetrics CustomAnalytic::Metrics() const { return Merged(_metrics, GlobalMetricTable()); }

void CustomAnalytic::AddAttribute(std::string_view key, std::string_view value) {
    _attributes.Set(key, std::string(value));
}

void CustomAnalytic::AddAttribute(std::string_view key, const char* value) {
    // A string literal picks this overload too. The null test is needed because a string_view must
    // not be built from a null pointer.
    AddAttribute(key, value != nullptr ? std::string_view(value) : std::string_view());
}

void CustomAnalytic::AddAttribute(std::string_view key, const Runtime::DateTime& value) {
    AddAttribute(key, DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(value));
}

void CustomAnalytic::AddMetric(std::string_view key, AnalyticsValue value) { _metrics.Set(key, std::move(value)); }

void CustomAnalytic::SetGlobalAttribute(std::string_view key, std::string_view value) {
    GlobalAttributeTable().Set(key, std::string(value));
}

void CustomAnalytic::SetGlobalMetric(std::string_view key, AnalyticsValue value) {
    GlobalMetricTable().Set(key, std::move(value));
}

// Returns the live table, so later global changes show through the reference.
const AnalyticsAttributes& CustomAnalytic::GlobalAttributes() { return GlobalAttributeTable(); }

const AnalyticsMetrics& CustomAnalytic::GlobalMetrics() { return GlobalMetricTable(); }

} // namespace Talvorin
