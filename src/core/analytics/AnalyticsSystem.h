#pragma once
// The static analytics front: records an event through the configured service and keeps the
// global attributes and metrics every event carries.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/analytics/CustomAnalytic.h"
#include "core/analytics/IAnalyticsService.h"
#include "core/seams/IApplicationToggles.h"
#include "core/seams/IWalletCoinDelta.h"
#include "foundation/Seam.h"

namespace Talvorin {

class AnalyticsSystem {
public:
    struct AnalyticsKeys {
        static constexpr std::string_view TOTAL_COINS = "total_coins";
        static constexpr std::string_view DELTA_COINS = "delta_coins";
        static constexpr std::string_view TOTAL_KEYS = "total_keys";
    };

    static void Configure(const IApplicationToggles& app, std::unique_ptr<IAnalyticsService> service);
    static IAnalyticsService& Service();

    // A failing service is logged; the caller never sees the failure.
    static void RecordEvent(CustomAnalytic& analytic);

    static void UpdateUserPropertiesFromPlayerPrefData(const IApplicationToggles& app);
    static void UpdateCoins(std::int32_t coins, std::int32_t delta);
    static void UpdateKeys(std::int32_t keys);
    // The app record's player name and pronoun set, handed over by the app save manager.
    template <Runtime::NamedEnum PronounSet>
    static void UpdateUserPropertiesFromSaveData(std::string_view playerName, PronounSet pronounSet) {
        UpdateUserProperties(playerName, AnalyticsEnumValue::Of(pronounSet));
    }
    template <Runtime::NamedEnum PronounSet>
    static void InitializeAnalyticsUpdateFromSaveData(std::int32_t coins, std::int32_t keys,
                                                      std::string_view playerName, PronounSet pronounSet) {
        UpdateCoins(coins, 0);
        UpdateKeys(keys);
        UpdateUserPropertiesFromSaveData(playerName, pronounSet);
    }

    // A second sink that sees every event after the service (a debug log of the run); none
    // removes it. Configure leaves it in place.
    static void SetDebugSink(std::unique_ptr<IAnalyticsService> sink);

    // The wallet whose running coin delta returns to 0 after every recorded event.
    static Seam<IWalletCoinDelta>& CoinDelta();

private:
    static void UpdateUserProperties(std::string_view playerName, AnalyticsEnumValue pronounSet);
};

} // namespace Talvorin
