/*
 * Turns a typed code into items in the player's records. Redeem asks the backend while a busy
 * dialog is up, then either maps the error code to a message or walks the granted items through
 * the DidRedeem methods, which try one kind each. The records come from the supplier set with
 * SetAppRecords; without it nothing is granted and an error is logged. Outcomes go to analytics
 * per item, or once per refused code. The caller's callbacks run when the player closes the final
 * message.
 */
#include "account/RedeemCode.h"

#include "ui/CouponDialog.h"

#include "backend/PlayFabTasks.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/analytics/GotRewardEvent.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "sdk/playfab/PlayFabErrorCode.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/Tasks.h"

#include <array>

namespace Talvorin {

namespace {

constexpr std::array<std::int32_t, 12> kCoinPacks = {5, 10, 20, 25, 30, 40, 50, 75, 100, 350, 500, 1000};
constexpr std::array<std::int32_t, 5> kKeyPacks = {1, 2, 3, 4, 5};

// Holds a supplier instead of a pointer, so the records are looked up at the moment a code is
// redeemed.
std::function<AppSaveFileManager*()>& AppRecords() {
    static std::function<AppSaveFileManager*()> app;
    return app;
}

const Engine::ResetRegistration kReset{"Talvorin.RedeemCode", [] { AppRecords() = nullptr; }};

// The numbers go out as the "error_code" metric, so changing them changes what recorded events
// mean.
enum class RedeemResult { Success = 0, Failed = 1 };

class CouponRedeemResult final : public CustomAnalytic {
public:
    CouponRedeemResult(RedeemResult res, const std::string& errorMessage, const std::string& itemId)
        : CustomAnalytic("coupon_redeem_result_event") {
        AddMetric("error_code", int(res));
        AddAttribute("content_id", itemId);
        AddAttribute("error_message", errorMessage);
    }
};

void Record(RedeemResult res, const std::string& errorMessage, const std::string& itemId) {
    CouponRedeemResult event(res, errorMessage, itemId);
    AnalyticsSystem::RecordEvent(event);
}

// Compares the whole id with prefix plus amount, so with "coinPack" the id "coinPack25" gives 25,
// while "coinPack15" gives 0 because 15 is not in the table. Zero means no match, so a table must
// not contain 0.
template <std::size_t N>
std::int32_t PackAmount(const std::string& itemId, const std::string& prefix,
                        const std::array<std::int32_t, N>& amounts) {
    for (const std::int32_t amount : amounts) {
        if (itemId == prefix + std::to_string(amount))
            return amount;
    }
    return 0;
}

void RecordReward(const std::string& itemId, ItemType type, std::int32_t quantity, std::int32_t before) {
    GotRewardEvent event(itemId, type, quantity, 0, CurrencyType::None, before, AppView::CouponDialog);
    AnalyticsSystem::RecordEvent(event);
}

// Makes the dialog's button callback awaitable. The completion source is shared because the
// callback keeps it after this call has suspended. Read the key before the co_await only: a caller
// may pass a temporary that is gone by the time the dialog closes.
Engine::Task<void> ShowOk(const std::string& key, std::function<void()> onClose) {
    auto source = std::make_shared<Engine::TaskCompletionSource<bool>>();
    MessageBox::ShowOKDialog(key, [source](ModalButton) { source->TrySetResult(true); });
    auto closed = source->GetTask();
    (void)co_await closed;
    // Callers may pass no callback, and calling an empty std::function throws.
    if (onClose)
        onClose();
}

} // namespace

void RedeemCode::SetAppRecords(std::function<AppSaveFileManager*()> app) { AppRecords() = std::move(app); }

Engine::Task<PlayFabResult<PlayFab::ClientModels::RedeemCouponResult>>
RedeemCode::RedeemCouponCode(const std::string& code) {
    PlayFab::ClientModels::RedeemCouponRequest request;
    request.CouponCode = code;
    request.CatalogVersion = "RewardItems";
    auto call = PlayFabTasks::RedeemCoupon(request, 0, 3);
    co_return co_await call;
}

// Returns false before touching the records when the id is no coin pack, which lets Redeem chain
// the three DidRedeem methods. The balance is passed in because AddCoins has already run when the
// reward is recorded.
bool RedeemCode::DidRedeemCoinPack(AppSaveFileManager& app, const std::string& itemId, std::int32_t walletCoinsBefore) {
    const std::int32_t amount = PackAmount(itemId, "coinPack", kCoinPacks);
    if (amount == 0)
        return false;
    app.AddCoins(amount);
    RecordReward(itemId, ItemType::Coin, amount, walletCoinsBefore);
    return true;
}

bool RedeemCode::DidRedeemKeyPack(AppSaveFileManager& app, const std::string& itemId, std::int32_t walletKeysBefore) {
    const std::int32_t amount = PackAmount(itemId, "keyPack", kKeyPacks);
    if (amount == 0)
        return false;
    app.AddKeys(amount, false);
    RecordReward(itemId, ItemType::Key, amount, walletKeysBefore);
    return true;
}

bool RedeemCode::DidRedeemKickstarterPack(AppSaveFileManager& app, const std::string& itemId,
                                          std::int32_t walletCoinsBefore) {
    if (itemId != "OneKS")
        return false;
    app.SetMirelo1BooksOwned();
    RecordReward(itemId, ItemType::Mirelo1Books, 1, walletCoinsBefore);
    return true;
}

// Must accept exactly the ids the DidRedeem methods accept. A kind added there but not here would
// be granted while the player reads "coupon.error".
bool RedeemCode::IsKnownItem(const std::string& itemId) {
    return itemId == "OneKS" || PackAmount(itemId, "coinPack", kCoinPacks) != 0 ||
           PackAmount(itemId, "keyPack", kKeyPacks) != 0;
}

Engine::Task<void> RedeemCode::Redeem(std::string code, std::function<void()> onSuccess, std::function<void()> onFail) {
    ModalDialog* busy = MessageBox::ShowNoButtonDialog("settings.processing");
    // The wait below spans many frames, so the dialog is held by a Ref and tested again before it
    // is shut down.
    Engine::Ref<ModalDialog> busyRef = busy;
    PlayFabResult<PlayFab::ClientModels::RedeemCouponResult> result =
        PlayFabResult<PlayFab::ClientModels::RedeemCouponResult>::FromError(PlayFab::PlayFabError{});
    {
        // The string is taken by value so that it lives in the coroutine's own frame, as
        // RedeemCouponCode takes a reference. The reply is written into Redeem's local, which
        // stays alive because Redeem awaits both tasks.
        auto redeem = [](std::string c,
                         PlayFabResult<PlayFab::ClientModels::RedeemCouponResult>& out) -> Engine::Task<void> {
            auto call = RedeemCouponCode(c);
            out = co_await call;
        };
        std::vector<Engine::Task<void>> both;
        both.push_back(redeem(code, result));
        both.push_back(Engine::Delay(kMinimumBusyMs));
        // Waits for the slower of the two: a reply after 1200 ms still leaves the dialog up until
        // 5000 ms, one after 7000 ms closes it then.
        co_await Engine::WhenAll(std::move(both));
    }
    if (busyRef)
        busyRef->Shutdown();

    if (result.IsError()) {
        const auto& error = *result.error;
        const int errorCode = int(error.Error);
        Logger::LogError("REDEEM FAILED!!! " + error.ErrorMessage + " " + std::to_string(errorCode));
        std::string key = "coupon.error";
        if (errorCode == 1016) {
            Record(RedeemResult::Failed, "CouponCodeNotFound", "");
            key = "coupon.invalid";
        } else if (errorCode == 1226) {
            Record(RedeemResult::Failed, "CouponAlreadyRedeemed", "");
            key = "coupon.used";
        } else {
            // There is no item to name on a refusal, so the "content_id" attribute carries the
            // error's name here.
            Record(RedeemResult::Failed, "UnknownError", std::string(PlayFabErrorCodeName(error.Error)));
        }
        auto shown = ShowOk(key, std::move(onFail));
        co_await shown;
        co_return;
    }

    // Decided for the whole list before anything is granted. One unknown id among three selects
    // "coupon.error" and onFail, yet the two known items are still granted below.
    const auto& items = result.result.GrantedItems;
    bool allKnown = true;
    for (const auto& item : items)
        allKnown = allKnown && IsKnownItem(item.ItemId.value_or(""));
    // Shown before the grants, so their banners appear while it is up.
    auto shown =
        ShowOk(allKnown ? "coupon.success" : "coupon.error", allKnown ? std::move(onSuccess) : std::move(onFail));
    if (AppSaveFileManager* app = AppRecords() ? AppRecords()() : nullptr) {
        const std::int32_t coinsBefore = app->Coins();
        for (const auto& item : items) {
            const std::string id = item.ItemId.value_or("");
            // The chain stops at the first method that accepts the id, so an item is granted once
            // at most.
            if (DidRedeemKickstarterPack(*app, id, coinsBefore) || DidRedeemCoinPack(*app, id, coinsBefore) ||
                DidRedeemKeyPack(*app, id, app->Keys())) {
                Record(RedeemResult::Success, "", id);
            } else {
                Record(RedeemResult::Failed, "ItemUnknown", id);
                Logger::LogError("Unknown item not granted! Item ID: " + id);
            }
        }
    } else {
        Logger::LogError("Coupon redeemed without app records; nothing granted");
    }
    // Requested after the loop, so one upload covers all the grants.
    SaveServices::RequestSaveAppData(true);
    co_await shown;
}

void RedeemCode::ShowCouponDialog() {
    // Redeem takes the code by value and so outlives the dialog's string. Both callbacks are
    // empty, which ShowOk allows.
    if (CouponDialog* dialog = CouponDialog::Show())
        dialog->SetupDialog("", [](const std::string& code) { PlayFabTasks::Forget(Redeem(code, {}, {})); }, {});
}

} // namespace Talvorin
