#pragma once
// Redeeming a community reward code against the "RewardItems" catalog: the busy message stays
// at least 5 s, the known items are granted with one forced upload, and the player is told the
// outcome. "coupon.success" is shown only when every granted item is one the game knows.

#include <cstdint>
#include <functional>
#include <string>

#include "backend/PlayFabRequests.h"
#include "sdk/playfab/ClientModels.h"

#include "engine/core/Task.h"

namespace Talvorin {

class AppSaveFileManager;

class RedeemCode {
public:
    static constexpr int kMinimumBusyMs = 5000;

    static void SetAppRecords(std::function<AppSaveFileManager*()> app);

    static Engine::Task<PlayFabResult<PlayFab::ClientModels::RedeemCouponResult>>
    RedeemCouponCode(const std::string& code);
    static Engine::Task<void> Redeem(std::string code, std::function<void()> onSuccess, std::function<void()> onFail);
    // The code entry under the dialog layer; confirming redeems the code as typed.
    static void ShowCouponDialog();

    // Each grants the item when the id is one of its kind.
    static bool DidRedeemCoinPack(AppSaveFileManager& app, const std::string& itemId, std::int32_t walletCoinsBefore);
    static bool DidRedeemKeyPack(AppSaveFileManager& app, const std::string& itemId, std::int32_t walletKeysBefore);
    static bool DidRedeemKickstarterPack(AppSaveFileManager& app, const std::string& itemId,
                                         std::int32_t walletCoinsBefore);
    static bool IsKnownItem(const std::string& itemId);
};

} // namespace Talvorin
