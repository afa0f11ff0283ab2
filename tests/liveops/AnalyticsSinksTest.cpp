/*
 * Sends events through the Firebase sink and the collector sink and compares what comes out of
 * each. The collector's requests are caught as URLs by a lambda, while Firebase's events are read
 * back from a file with one JSON object per line. The fixture sets two global attributes, two
 * global metrics and the Firebase-ready flag before its tests, and the expected counts and
 * positions include those globals. The plain tests at the end cover the helpers around the sinks:
 * text limits, encoding, item kinds, endpoint rules and the factory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "core/analytics/CustomAnalytic.h"
#include "liveops/ads/WatchAdButtonClickedEvent.h"
#include "liveops/analytics/FirebaseAnalyticsService.h"
#include "liveops/analytics/FormFieldExtensions.h"
#include "liveops/analytics/ItemTypeConversionExtensions.h"
#include "liveops/analytics/MireloAnalyticsServiceFactory.h"
#include "liveops/analytics/VareshAnalyticsEndpoints.h"
#include "liveops/analytics/VareshAnalyticsService.h"
#include "liveops/notifications/NotificationUtils.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "save/PronounSet.h"
#include "sdk/firebase/FirebaseAnalytics.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/liveops/LiveOpsTestSupport.h"

using namespace Talvorin;
using LiveOpsTest::ParseQuery;

namespace {

std::vector<nlohmann::ordered_json> FirebaseLines() {
    // The ordered type keeps parameters in the order they were written; plain json would sort the
    // keys and hide which ones came first. If the file does not exist, the loop does not run and
    // the result is empty, which the not-ready test relies on.
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(Firebase::FirebaseAnalytics::OutputPath());
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class AnalyticsSinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The `app` member is constructed before SetUp runs, so its process reset cannot wipe the
        // values set here.
        NotificationUtils::SetFirebaseInitialized(true);
        CustomAnalytic::SetGlobalAttribute("analytics_guid", "G1");
        CustomAnalytic::SetGlobalAttribute("playfab_id", "P1");
        CustomAnalytic::SetGlobalMetric("snd_on", true);
        CustomAnalytic::SetGlobalMetric("global_pronoun", AnalyticsValue(AnalyticsEnumValue::Of(PronounSet::SheHer)));
    }
    void TearDown() override { NotificationUtils::SetFirebaseInitialized(false); }

    std::vector<std::string> Send(IAnalytic& event) {
        std::vector<std::string> urls;
        // The lambda refers to the local vector, so the sink has to hand over its URLs before this
        // function returns.
        VareshAnalyticsService sink("https://collect.example/collect/event?",
                                    [&urls](std::string url) { urls.push_back(std::move(url)); });
        sink.RecordEvent(event);
        return urls;
    }

    Testing::HeadlessApp app;
};

TEST_F(AnalyticsSinksTest, EventWithoutKeysCarriesEnvelopeGlobalsAndMetricsInOrder) {
    WatchAdButtonClickedEvent event;
    const auto urls = Send(event);
    ASSERT_EQ(urls.size(), 1u);
    const std::string prefix = "https://collect.example/collect/event?";
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with test.
    ASSERT_EQ(urls[0].rfind(prefix, 0), 0u);
    const auto pairs = ParseQuery(urls[0].substr(prefix.size()));
    // An assertion and not an expectation, because the loop and the checks below index up to
    // pairs[13]. The 14 are ten envelope fields, two global attributes and two global metrics.
    ASSERT_GE(pairs.size(), 14u);
    const char* keys[] = {"event_type",    "event_timestamp", "pfserver_timestamp", "app_platform",
                          "app_version",   "dev_model",       "dev_type",           "dev_os",
                          "analytics_ver", "event_guid",      "analytics_guid",     "playfab_id",
                          "snd_on",        "global_pronoun"};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(pairs[i].first, keys[i]) << i;
    EXPECT_EQ(pairs[0].second, "watch_ad_clicked");
    const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})");
    EXPECT_TRUE(std::regex_match(pairs[1].second, stamp)) << pairs[1].second;
    EXPECT_TRUE(std::regex_match(pairs[2].second, stamp)) << pairs[2].second;
    EXPECT_EQ(pairs[8].second, "3");
    EXPECT_TRUE(std::regex_match(pairs[9].second, std::regex("[0-9a-f]{32}"))) << pairs[9].second;
    // The sinks write the same metrics differently: the collector sends the words True and SheHer,
    // while Firebase below gets the numbers 1.0 and 3.0. Changing the numeric value of SheHer
    // would therefore change what Firebase records.
    EXPECT_EQ(pairs[12].second, "True");
    EXPECT_EQ(pairs[13].second, "SheHer");

    FirebaseAnalyticsService().RecordEvent(event);
    const auto lines = FirebaseLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "watch_ad_clicked");
    EXPECT_EQ(lines[0]["params"]["snd_on"], 1.0);
    EXPECT_EQ(lines[0]["params"]["global_pronoun"], 3.0);
    EXPECT_EQ(lines[0]["params"]["analytics_guid"], "G1");
}

TEST_F(AnalyticsSinksTest, FirebaseNotReadyDropsTheEventButTheCollectorStillSends) {
    // Undoes what SetUp did. The flag gates the Firebase sink alone, so the collector still
    // produces its one URL.
    NotificationUtils::SetFirebaseInitialized(false);
    WatchAdButtonClickedEvent event;
    FirebaseAnalyticsService().RecordEvent(event);
    EXPECT_TRUE(FirebaseLines().empty());
    EXPECT_EQ(Send(event).size(), 1u);
}

TEST_F(AnalyticsSinksTest, FirebaseTakesTheFirst25ParametersAndCutsLongTexts) {
    CustomAnalytic event("link_conflict");
    // One character over the limit of 100, so the cut must remove exactly one.
    const std::string longName(101, 'n');
    for (int i = 0; i < 9; ++i)
        event.AddAttribute("attr" + std::to_string(i), "v");
    event.AddAttribute("local_name", longName);
    for (int i = 0; i < 26; ++i)
        event.AddMetric("m" + std::to_string(i), std::int32_t{i});

    FirebaseAnalyticsService().RecordEvent(event);
    const auto lines = FirebaseLines();
    ASSERT_EQ(lines.size(), 1u);
    const auto& params = lines[0]["params"];
    // The event offers 40 parameters: 10 own and 2 global attributes, then 26 own and 2 global
    // metrics. The limit drops the last 15, which are m13 to m25 and both global metrics.
    ASSERT_EQ(params.size(), 25u);
    // 10 own attributes, 2 global attributes, then 13 metrics.
    auto it = params.begin();
    EXPECT_EQ(it.key(), "attr0");
    EXPECT_EQ(params["local_name"], std::string(100, 'n'));
    EXPECT_TRUE(params.contains("playfab_id"));
    EXPECT_TRUE(params.contains("m12"));
    EXPECT_FALSE(params.contains("m13"));

    const auto pairs = ParseQuery(Send(event)[0].substr(std::string("https://collect.example/collect/event?").size()));
    // The collector has neither limit: ten envelope fields come on top of the 40 parameters,
    // making 50, and the long name arrives whole.
    EXPECT_EQ(pairs.size(), 10u + 10u + 2u + 26u + 2u);
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::pair<std::string, std::string>("local_name", longName)),
              pairs.end());
}

TEST_F(AnalyticsSinksTest, LoginDeviceIdNeverLeavesTheDevice) {
    CustomAnalytic::SetGlobalAttribute("playfab_device_id", "SECRET-DEVICE");
    WatchAdButtonClickedEvent event;
    // Looks for the value anywhere in the URL and not for the key, so sending it under another
    // name would fail too.
    EXPECT_EQ(Send(event)[0].find("SECRET-DEVICE"), std::string::npos);
    FirebaseAnalyticsService().RecordEvent(event);
    EXPECT_FALSE(FirebaseLines()[0]["params"].contains("playfab_device_id"));
}

TEST(AnalyticsHelpersTest, TruncateAndPropertyNames) {
    // A text exactly at the limit is left alone; the cut starts at one character more.
    EXPECT_EQ(FirebaseAnalyticsService::Truncate(std::string(100, 'a'), 100), std::string(100, 'a'));
    EXPECT_EQ(FirebaseAnalyticsService::Truncate(std::string(101, 'a'), 100), std::string(100, 'a'));
    EXPECT_EQ(FirebaseAnalyticsService::Truncate("", 100), "");
    // Characters, not bytes: a two-byte letter stays whole.
    EXPECT_EQ(FirebaseAnalyticsService::Truncate("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    // Spaces turn into underscores and the result is cut to 24 characters, which here falls right
    // after the second Big_.
    EXPECT_EQ(FirebaseAnalyticsService::SanitizeFirebaseUserPropertyName("Big Spenders of the Big Sale"),
              "Big_Spenders_of_the_Big_");
    EXPECT_EQ(FirebaseAnalyticsService::SanitizeFirebaseUserPropertyName("Short one"), "Short_one");
    EXPECT_EQ(FirebaseAnalyticsService::SanitizeFirebaseUserPropertyName(""), "");
}

TEST(AnalyticsHelpersTest, FormEncodingEscapesReservedCharacters) {
    // Spaces become plus signs, and a letter outside ASCII is escaped byte by byte in UTF-8.
    // Repeated keys are kept, in the order given.
    EXPECT_EQ(FormFieldExtensions::Encode({{"a b", "x&y=z"}, {"a b", "\xC3\xA9"}}), "a+b=x%26y%3Dz&a+b=%C3%A9");
}

TEST(AnalyticsHelpersTest, ItemKindsOutsideTheListAreNone) {
    EXPECT_EQ(ItemTypeConversionExtensions::ToItemType(RewardType::Reading), ItemType::TarotReading);
    EXPECT_EQ(ItemTypeConversionExtensions::ToItemType(RewardType::Unknown), ItemType::None);
    // A number that matches no listed kind must also end up as None, so the conversion needs a
    // fallback beyond its named cases.
    EXPECT_EQ(ItemTypeConversionExtensions::ToItemType(static_cast<RewardType>(42)), ItemType::None);
    EXPECT_EQ(ItemTypeConversionExtensions::ToItemType(IAPItemType::Keys), ItemType::Key);
}

TEST(AnalyticsHelpersTest, CollectorOnlyOverHttpsOrLoopback) {
    struct Case {
        const char* endpoint;
        bool allowed;
    };
    // The table below stores bare pointers, so this string must outlive the loop that reads them.
    const std::string staging = VareshAnalyticsEndpoints::STAGING();
    // Plain http passes for a loopback host on whatever port these cases use, but is refused for a
    // remote one. The ftp case shows that a loopback address alone is not enough; the scheme
    // counts as well.
    const Case cases[] = {{"https://collect.example/collect/event?", true},
                          {"http://127.0.0.1:8080/collect/event?", true},
                          {"http://localhost:1/collect/event?", true},
                          {"http://collect.example/collect/event?", false},
                          {staging.c_str(), false},
                          {"ftp://127.0.0.1/event?", false},
                          {"not a url", false}};
    for (const auto& c : cases)
        EXPECT_EQ(VareshAnalyticsEndpoints::IsAllowed(c.endpoint), c.allowed) << c.endpoint;
}

TEST(AnalyticsHelpersTest, FactoryBuildsFirebaseThenCollector) {
    Testing::HeadlessApp app;
    // The settings must be in place before the endpoint is asked for: PRODUCTION then gives the
    // local base followed by the collector path.
    LiveOpsSettings::SetCurrent(LiveOpsSettings{}.Resolved("http://127.0.0.1:9"));
    EXPECT_EQ(VareshAnalyticsEndpoints::PRODUCTION(), "http://127.0.0.1:9/collect/event?");
    EXPECT_EQ(MireloAnalyticsServiceFactory::Create()->Count(), 2u);
}

} // namespace
