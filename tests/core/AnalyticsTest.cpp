/*
 * Checks how analytics events gather their values, reach a sink and survive a sink that throws,
 * together with the stored device id, the time formats and the table of player preferences.
 * Recording copies the name and metrics of each event it receives into vectors owned by the
 * fixture, where the tests read them after AnalyticsSystem has been configured with it. The global
 * attributes and metrics are shared static state, so SetUp and TearDown both reset the registry.
 * Tests that send events must call Configure first, while those that inspect an event directly can
 * skip it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CompositeAnalyticsService.h"
#include "core/analytics/DateTimeAnalyticsExtensions.h"
#include "core/analytics/GotRewardEvent.h"
#include "core/analytics/LoggerAnalyticsService.h"
#include "core/analytics/PreferenceAnalyticsGuidSource.h"
#include "core/analytics/VisitedEvent.h"
#include "core/app/PlayerPrefConst.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;

namespace {

enum class PronounSet { None, TheyThem, HeHim, SheHer };
// Gives the enumerators their text, which the save data test reads back as "SheHer".
RUNTIME_ENUM(PronounSet, None, TheyThem, HeHim, SheHer)

struct Toggles : IApplicationToggles {
    // The answers are mixed, with music and notifications off and the rest on, so the test that
    // reads "mus_on" as false can tell it from a constant true.
    bool GetSoundToggle() const override { return true; }
    bool GetMusicToggle() const override { return false; }
    bool GetAmbienceToggle() const override { return true; }
    bool GetNotificationToggle() const override { return false; }
    bool GetPayConfirmToggle() const override { return true; }
};

// Holds plain pointers, because the service itself is handed over as a unique_ptr while the test
// still needs the results. The two vectors must outlive every RecordEvent call.
struct Recording : IAnalyticsService {
    std::vector<std::string>* names;
    std::vector<AnalyticsMetrics>* metrics;
    Recording(std::vector<std::string>* n, std::vector<AnalyticsMetrics>* m) : names(n), metrics(m) {}
    void RecordEvent(IAnalytic& analytic) override {
        // Name and metrics are pushed in the same call, so index i of both vectors describes the
        // same event.
        names->push_back(analytic.EventName());
        metrics->push_back(analytic.Metrics());
    }
};

// Stands in for a sink that is out of order. Its message is what the tests look for in the error
// log.
struct Throwing : IAnalyticsService {
    void RecordEvent(IAnalytic&) override { throw std::runtime_error("sink down"); }
};

// Returns -999 for a missing key, a value none of the tests expect, so an absent metric fails the
// comparison without dereferencing null. A metric stored as another type makes std::get throw.
std::int32_t MetricInt(const AnalyticsMetrics& metrics, std::string_view key) {
    const AnalyticsValue* v = metrics.Find(key);
    return v != nullptr ? std::get<std::int32_t>(*v) : -999;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetRegistry::ResetAll();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("h7-analytics-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Engine::Files::SetPersistentDataPath(dir.string());
        Engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        Engine::ResetRegistry::ResetAll();
        std::filesystem::remove_all(dir);
    }

    // Replaces the configured sink with a new Recording that writes to the fixture's vectors.
    void ConfigureRecording() { AnalyticsSystem::Configure(toggles, std::make_unique<Recording>(&names, &metrics)); }

    Toggles toggles;
    std::vector<std::string> names;
    std::vector<AnalyticsMetrics> metrics;
    Testing::LogCapture log;
    std::filesystem::path dir;
};

} // namespace

TEST_F(AnalyticsTest, CoinDeltaIsTheNetChangeSinceTheLastEvent) {
    ConfigureRecording();
    struct Wallet final : IWalletCoinDelta {
        int delta = 0;
        void ResetCoinDelta() override { delta = 0; }
    } wallet;
    // The wallet is lent and stays on this test's stack, so it has to live as long as events are
    // recorded.
    AnalyticsSystem::CoinDelta().SetBorrowed(wallet);
    // An alias of the wallet's own field, which lets the last assertion see the reset made through
    // the interface.
    int& walletDelta = wallet.delta;
    walletDelta += 10;
    // The wallet goes up by 10 and then down by 4, so the first event reports a delta of 6 with a
    // total of 106. Recording it sets the wallet back to 0, and the second event reports 0.
    AnalyticsSystem::UpdateCoins(110, walletDelta);
    walletDelta -= 4;
    AnalyticsSystem::UpdateCoins(106, walletDelta);
    VisitedEvent first(AppView::Store);
    AnalyticsSystem::RecordEvent(first);
    VisitedEvent second(AppView::Store);
    AnalyticsSystem::RecordEvent(second);
    ASSERT_EQ(metrics.size(), 2u);
    EXPECT_EQ(MetricInt(metrics[0], "delta_coins"), 6);
    EXPECT_EQ(MetricInt(metrics[0], "total_coins"), 106);
    EXPECT_EQ(MetricInt(metrics[1], "delta_coins"), 0);
    EXPECT_EQ(walletDelta, 0);
}

TEST_F(AnalyticsTest, ConfigureSetsTheIdAndTogglesInOrder) {
    ConfigureRecording();
    const auto& globals = CustomAnalytic::GlobalMetrics();
    std::vector<std::string> keys;
    for (const auto& [key, value] : globals) {
        keys.push_back(key);
    }
    // The metrics iterate in this fixed order, which differs from the order of the getters in
    // Toggles.
    EXPECT_EQ(keys, (std::vector<std::string>{"amb_on", "mus_on", "notif_on", "confirm_on", "snd_on"}));
    EXPECT_EQ(std::get<bool>(*globals.Find("mus_on")), false);
    const std::string* guid = CustomAnalytic::GlobalAttributes().Find("analytics_guid");
    ASSERT_NE(guid, nullptr);
    // The text form of a GUID has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(guid->size(), 36u);
    EXPECT_EQ(*guid, Engine::PlayerPrefs::GetString("AnalyticDeviceId"));
}

TEST_F(AnalyticsTest, NonLiveBuildUsesFixedIdButStillStoresOne) {
    EXPECT_EQ(PreferenceAnalyticsGuidSource(false).Guid(), "TalvorinGames");
    // SetUp deleted the preferences, so the key comes from the Guid call above even though that
    // call returned the fixed id.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("AnalyticDeviceId"));
}

TEST_F(AnalyticsTest, MergedReadsAreIndependentCopies) {
    CustomAnalytic::SetGlobalAttribute("playfab_id", "P1");
    VisitedEvent event("Custom");
    AnalyticsAttributes a = event.Attributes();
    // Changes the first merged copy. Neither the second read nor the globals may show the new
    // entry.
    a.Set("extra", "x");
    AnalyticsAttributes b = event.Attributes();
    EXPECT_FALSE(b.Contains("extra"));
    EXPECT_EQ(*b.Find("view"), "Custom");
    EXPECT_EQ(*b.Find("playfab_id"), "P1");
    EXPECT_EQ(b.begin()->first, "view"); // own entries first
    EXPECT_FALSE(CustomAnalytic::GlobalAttributes().Contains("extra"));
}

TEST_F(AnalyticsTest, CommonEvents) {
    // Pins the numeric value 11 to the name "Login", which a reordering of the enumeration would
    // break.
    VisitedEvent login(static_cast<AppView>(11));
    EXPECT_EQ(login.EventName(), "visited");
    EXPECT_EQ(*login.Attributes().Find("view"), "Login");

    GotRewardEvent reward("LinkRewardCoins", ItemType::Coin, 50, 0, CurrencyType::None, 120, AppView::Login);
    EXPECT_EQ(reward.EventName(), "got_reward");
    std::vector<std::string> keys;
    for (const auto& [key, value] : reward.Attributes()) {
        keys.push_back(key + "=" + value);
    }
    // The comparison covers order as well as content, so a moved attribute fails too.
    EXPECT_EQ(keys, (std::vector<std::string>{"content_id=LinkRewardCoins", "content_type=Coin", "currency_type=None",
                                              "view=Login"}));
    auto m = reward.Metrics();
    EXPECT_EQ(MetricInt(m, "quantity"), 50);
    EXPECT_EQ(MetricInt(m, "cost"), 0);
    EXPECT_EQ(MetricInt(m, "player_coins"), 120);
}

TEST_F(AnalyticsTest, SaveDataPropertiesUseEnumerationValue) {
    AnalyticsSystem::InitializeAnalyticsUpdateFromSaveData(5, 2, "Ana", PronounSet::SheHer);
    EXPECT_EQ(*CustomAnalytic::GlobalAttributes().Find("globalname"), "Ana");
    EXPECT_EQ(std::get<AnalyticsEnumValue>(*CustomAnalytic::GlobalMetrics().Find("global_pronoun")).name, "SheHer");
    // The second argument, 2, is the one that ends up as "total_keys".
    EXPECT_EQ(MetricInt(CustomAnalytic::GlobalMetrics(), "total_keys"), 2);
}

TEST_F(AnalyticsTest, FailingSinkNeverFailsTheCaller) {
    auto composite = std::make_unique<CompositeAnalyticsService>();
    // The failing sink goes first. The recording one behind it gets the event only if the
    // composite carries on after the exception.
    composite->Add(std::make_unique<Throwing>());
    composite->Add(std::make_unique<Recording>(&names, &metrics));
    AnalyticsSystem::Configure(toggles, std::move(composite));
    VisitedEvent event(AppView::Story);
    EXPECT_NO_THROW(AnalyticsSystem::RecordEvent(event));
    EXPECT_EQ(names, std::vector<std::string>{"visited"}); // the later sink still got it
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "sink down"), 1);

    // Without the composite the exception comes straight out of the configured service, so this
    // checks the handling in AnalyticsSystem itself.
    AnalyticsSystem::Configure(toggles, std::make_unique<Throwing>());
    AnalyticsSystem::UpdateCoins(1, 1);
    EXPECT_NO_THROW(AnalyticsSystem::RecordEvent(event));
    // UpdateCoins set the delta to 1. It must be back at 0 although the sink threw, or the same
    // coins would be counted again in the next event.
    EXPECT_EQ(MetricInt(CustomAnalytic::GlobalMetrics(), "delta_coins"), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "sink down"), 2);
}

TEST_F(AnalyticsTest, TimeFormats) {
    using Runtime::DateTime;
    EXPECT_EQ(DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(DateTime(2024, 3, 5, 17, 4, 9, 123)),
              "2024-03-05 17:04:09.123");
    EXPECT_EQ(DateTimeAnalyticsExtensions::ToAnalyticsTimestamp(DateTime(1970, 1, 1, 0, 0, 0, 999)), 0);
    // Half a second before the epoch gives -1, so the fraction is rounded down. Cutting it off
    // toward zero would give 0, as it does for the 999 ms above.
    EXPECT_EQ(DateTimeAnalyticsExtensions::ToAnalyticsTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), -1);
}

TEST_F(AnalyticsTest, LoggingSinkComposesEnvelope) {
    VisitedEvent event(AppView::Wheel);
    std::string text = LoggerAnalyticsService::Compose(event);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(text.rfind("Sending analytic event visited at time ", 0), 0u);
    EXPECT_NE(text.find("\nview: Wheel\nevent_timestamp: "), std::string::npos);
    // The first instant DateTime can hold is what appears here, as the test sets no server time.
    EXPECT_NE(text.find("\npfserver_timestamp: 0001-01-01 00:00:00.000\n"), std::string::npos);
    EXPECT_NE(text.find("\nanalytics_ver: 0\n"), std::string::npos);
    EXPECT_NE(text.find("\n\nMetrics:"), std::string::npos);
}

TEST_F(AnalyticsTest, PlayerPrefTableClearAndReaders) {
    Engine::PlayerPrefs::SetInt("SoundToggle", 0);
    Engine::PlayerPrefs::SetInt("SSI", 0);
    Engine::PlayerPrefs::SetString("kManifestKey", "{}");
    // The reader returns text, so a stored 0 reads "0" and stays distinct from a missing key.
    EXPECT_EQ(PlayerPrefConst::GetPlayerPrefInt("SSI"), "0");
    EXPECT_EQ(PlayerPrefConst::GetPlayerPrefInt("JustCompletedChapter"), "No Key Found");
    PlayerPrefConst::Clear();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("SoundToggle"));
    // The stored value was 0, so getting the default 1 proves that the entry is gone and not
    // merely reset.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SoundToggle", 1), 1);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("kManifestKey"));
    std::string listing;
    PlayerPrefConst::DebugPrintPlayerPrefsList(listing);
    EXPECT_EQ(listing.rfind("* * * PLAYER PREFS DATA LIST * * *\n\nAnalyticDeviceId: No Key Found\n", 0), 0u);
    EXPECT_TRUE(listing.ends_with("CrossPromoPopupState: No Key Found\n* * * PLAYER PREFS DATA LIST * * *\n"));
}
