// The analytics debug log: one JSON object a line, members in the event's own order, and
// every event recorded through the analytics front lands in it beside the service.
#include "AnalyticsDebugFile.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"

#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Talvorin {
namespace {

TEST(AnalyticsDebugFileTest, WritesEachEventAsOneLineInItsOwnOrder) {
    Testing::HeadlessApp app; // no global attributes or metrics yet
    CustomAnalytic event("story_choice");
    event.AddAttribute("zeta", "last letter first");
    event.AddAttribute("alpha", "quote \" and \xff");
    event.AddMetric("count", std::int32_t{3});
    event.AddMetric("big", std::int64_t{1} << 40);
    event.AddMetric("ratio", 0.5f);
    event.AddMetric("on", true);
    event.AddMetric("pronoun", AnalyticsValue(AnalyticsEnumValue{"SheHer", 1}));
    EXPECT_EQ(AnalyticsDebugFile::Line(event),
              R"({"name":"story_choice","attributes":{"zeta":"last letter first","alpha":"quote \" and )"
              "\xEF\xBF\xBD" // a byte that is no UTF-8 becomes U+FFFD
              R"("},)"
              R"("metrics":{"count":3,"big":1099511627776,"ratio":0.5,"on":true,"pronoun":"SheHer"}})");
}

TEST(AnalyticsDebugFileTest, EveryRecordedEventIsAppended) {
    Testing::HeadlessApp app;
    const auto path = std::filesystem::path(app.DataPath()) / AnalyticsDebugFile::kFileName;
    {
        std::ofstream earlier(path);
        earlier << "{\"name\":\"earlier\"}\n";
    }
    AnalyticsSystem::SetDebugSink(std::make_unique<AnalyticsDebugFile>(path.string()));
    CustomAnalytic first("first"), second("second");
    AnalyticsSystem::RecordEvent(first);
    AnalyticsSystem::RecordEvent(second);
    AnalyticsSystem::SetDebugSink(nullptr);

    std::ifstream in(path);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        names.push_back(line.substr(0, line.find(',')));
    EXPECT_EQ(names, (std::vector<std::string>{R"({"name":"earlier"})", R"({"name":"first")", R"({"name":"second")"}));
}

} // namespace
} // namespace Talvorin
