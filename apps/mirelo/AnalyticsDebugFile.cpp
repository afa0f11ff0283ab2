/*
 * Appends analytics events to a file as JSON, one object a line. RecordEvent has Line build the
 * text, then writes and flushes it on a stream that stays open for the object's lifetime. That
 * stream's state is the only error flag: after a failed open or write, later events are skipped.
 */
#include "AnalyticsDebugFile.h"

#include "foundation/Logger.h"

#include <nlohmann/json.hpp>

#include <type_traits>

namespace Talvorin {

AnalyticsDebugFile::AnalyticsDebugFile(const std::string& path)
    : mOut(path, std::ios::binary | std::ios::app), mPath(path) {
    if (!mOut)
        Logger::LogError("Analytics debug log: cannot open " + path);
}

std::string AnalyticsDebugFile::Line(IAnalytic& analytic) {
    nlohmann::ordered_json attributes = nlohmann::ordered_json::object();
    for (const auto& [key, value] : analytic.Attributes())
        attributes[key] = value;
    nlohmann::ordered_json metrics = nlohmann::ordered_json::object();
    for (const auto& [key, value] : analytic.Metrics()) {
        std::visit(
            [&metrics, &key](const auto& v) {
                // An enum metric is written as its name; the other kinds go in as the JSON value
                // of their own type.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, AnalyticsEnumValue>)
                    metrics[key] = v.name;
                else
                    metrics[key] = v;
            },
            value);
    }
    nlohmann::ordered_json line;
    line["name"] = analytic.EventName();
    line["attributes"] = std::move(attributes);
    line["metrics"] = std::move(metrics);
    // Texts that are not UTF-8 are written with replacement characters, never dropped.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsDebugFile::RecordEvent(IAnalytic& analytic) {
    // A failed stream stays failed, so the error is logged once and not again for each event.
    if (!mOut)
        return;
    mOut << Line(analytic) << '\n';
    // Flushing each line keeps it if the run crashes, and brings a write error to light in the
    // test below.
    mOut.flush();
    if (!mOut)
        Logger::LogError("Analytics debug log: cannot write " + mPath);
}

} // namespace Talvorin
