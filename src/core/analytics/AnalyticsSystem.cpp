/*
 * Keeps the current analytics service and an optional debug sink in one static state, and feeds
 * the global values that CustomAnalytic merges into events. RecordEvent passes an event to both
 * sinks and then clears the coin delta, so coins must be updated before the event that should
 * carry them. Until Configure supplies a service, events go to the logger service.
 */
#include "core/analytics/AnalyticsSystem.h"

#include "core/analytics/LoggerAnalyticsService.h"
#include "core/analytics/PreferenceAnalyticsGuidSource.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"

namespace Talvorin {
namespace {

struct State {
    std::unique_ptr<IAnalyticsService> service = std::make_unique<LoggerAnalyticsService>();
    std::unique_ptr<IAnalyticsService> debugSink;
};

// Turns an exception from a sink into a log line, so after a failure the debug sink still gets the
// event and the coin delta is still cleared.
void RecordIn(IAnalyticsService& service, CustomAnalytic& analytic) {
    try {
        service.RecordEvent(analytic);
    } catch (const std::exception& e) {
        Logger::LogError("AnalyticsSystem: recording " + analytic.EventName() + " failed: " + e.what());
    } catch (...) {
        Logger::LogError("AnalyticsSystem: recording " + analytic.EventName() + " failed");
    }
}

State& Current() {
    static State state;
    return state;
}

// Assigning a fresh State also drops the debug sink, which Configure keeps.
const Engine::ResetRegistration kReset{"Talvorin.AnalyticsSystem", [] { Current() = State{}; }};

class NoWallet final : public IWalletCoinDelta {
public:
    void ResetCoinDelta() override {}
};

} // namespace

void AnalyticsSystem::Configure(const IApplicationToggles& app, std::unique_ptr<IAnalyticsService> service) {
    // A null service falls back to the logger, so Service and RecordEvent can dereference the
    // pointer without a check.
    Current().service = service ? std::move(service) : std::make_unique<LoggerAnalyticsService>();
    CustomAnalytic::SetGlobalAttribute("analytics_guid", PreferenceAnalyticsGuidSource().Guid());
    UpdateUserPropertiesFromPlayerPrefData(app);
}

// The reference is valid only until the next Configure or reset replaces the service.
IAnalyticsService& AnalyticsSystem::Service() { return *Current().service; }

void AnalyticsSystem::RecordEvent(CustomAnalytic& analytic) {
    RecordIn(*Current().service, analytic);
    if (Current().debugSink)
        RecordIn(*Current().debugSink, analytic);
    // Both sinks must have run first, as the delta reaches them through the globals. After
    // UpdateCoins(120, 20) one event carries 20 and the next carries 0, with the total still 120.
    CoinDelta()->ResetCoinDelta();
    CustomAnalytic::SetGlobalMetric(AnalyticsKeys::DELTA_COINS, std::int32_t{0});
}

// Copies the toggles as they stand now; a later change reaches events only through another call.
void AnalyticsSystem::UpdateUserPropertiesFromPlayerPrefData(const IApplicationToggles& app) {
    CustomAnalytic::SetGlobalMetric("amb_on", app.GetAmbienceToggle());
    CustomAnalytic::SetGlobalMetric("mus_on", app.GetMusicToggle());
    CustomAnalytic::SetGlobalMetric("notif_on", app.GetNotificationToggle());
    CustomAnalytic::SetGlobalMetric("confirm_on", app.GetPayConfirmToggle());
    CustomAnalytic::SetGlobalMetric("snd_on", app.GetSoundToggle());
}

void AnalyticsSystem::UpdateCoins(std::int32_t coins, std::int32_t delta) {
    CustomAnalytic::SetGlobalMetric(AnalyticsKeys::TOTAL_COINS, coins);
    CustomAnalytic::SetGlobalMetric(AnalyticsKeys::DELTA_COINS, delta);
}

void AnalyticsSystem::UpdateKeys(std::int32_t keys) {
    CustomAnalytic::SetGlobalMetric(AnalyticsKeys::TOTAL_KEYS, keys);
}

void AnalyticsSystem::SetDebugSink(std::unique_ptr<IAnalyticsService> sink) { Current().debugSink = std::move(sink); }

Seam<IWalletCoinDelta>& AnalyticsSystem::CoinDelta() {
    static auto& seam = Seam<IWalletCoinDelta>::Create<NoWallet>("Talvorin.AnalyticsSystem.CoinDelta");
    return seam;
}

void AnalyticsSystem::UpdateUserProperties(std::string_view playerName, AnalyticsEnumValue pronounSet) {
    CustomAnalytic::SetGlobalAttribute("globalname", playerName);
    CustomAnalytic::SetGlobalMetric("global_pronoun", std::move(pronounSet));
}

} // namespace Talvorin
