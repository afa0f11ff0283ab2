/*
 * Spends coins or keys on one item. Start turns away a negative or unaffordable cost, then either
 * buys at once or opens a confirmation dialog whose green button leads to the same purchase step.
 * That step takes the cost, runs the caller's action, requests a save and records the event, in
 * this order. The balance lives in the host's wallet; without one it reads as 0.
 */
#include "ui/PurchaseFlow.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {

std::int32_t PurchaseFlow::GetCurrentAmount(IAPItemType itemType) {
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    if (!wallet)
        return 0;
    // Every type other than Coins counts as keys, here and in SetCurrentAmount.
    return itemType == IAPItemType::Coins ? wallet->Coins() : wallet->Keys();
}

// Hands `amount` to the wallet as a change, not as the new balance: a cost of 30 arrives as -30.
void PurchaseFlow::SetCurrentAmount(IAPItemType itemType, std::int32_t amount) {
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    if (!wallet)
        return;
    if (itemType == IAPItemType::Coins)
        wallet->AddCoins(amount);
    else
        wallet->AddKeys(amount, true);
}

void PurchaseFlow::Start(IAPItemType itemType, std::int32_t cost, std::function<void()> onPurchase, AppView fromView,
                         const std::string& payConfirmStr, const std::string& itemID, ItemType analyticsItemType,
                         std::function<void()> onConfirmCancelled) {
    if (cost < 0) {
        // A price that could not be read would pay the player; nothing is spent.
        Logger::LogError("PurchaseFlow.Start refuses the negative cost " + std::to_string(cost) + " of " + itemID);
        return;
    }
    // Too small a balance ends the call silently; neither callback runs.
    if (GetCurrentAmount(itemType) < cost)
        return;
    IUIHost& host = *UIHost::Get();
    if (itemType != IAPItemType::Coins || !host.GetPayConfirmToggle()) {
        PurchaseInternal(itemType, cost, onPurchase, fromView, itemID, analyticsItemType);
        return;
    }
    ModalBuilder()
        .DescriptionUnlocalized(payConfirmStr)
        .GreenButton0(ButtonType::Default, "app.confirm", "", DataBase::Common, true)
        .RedButton0("app.cancel", DataBase::Common, true)
        .ToggleButton(
            false, kDontShowAgain,
            [](ModalDialog& dialog) { UIHost::Get()->SetPayConfirmToggle(!dialog.Toggle0Value()); }, false,
            DataBase::Common, true)
        .ModalCallback([=](ModalButton button) {
            // The lambda captures by copy because it runs after Start has returned, when the
            // caller's strings may be gone.
            if (button == ModalButton::GreenButton0) {
                // The wallet may have changed while the dialog was open.
                if (GetCurrentAmount(itemType) < cost) {
                    Logger::LogWarning("Purchase refused: the balance fell below the price while confirming");
                    return;
                }
                PurchaseInternal(itemType, cost, onPurchase, fromView, itemID, analyticsItemType);
                return;
            }
            // Any other button turns the confirmation back on, so a "don't show again" ticked
            // before cancelling does not last.
            UIHost::Get()->SetPayConfirmToggle(true);
            if (onConfirmCancelled)
                onConfirmCancelled();
        });
}

void PurchaseFlow::PurchaseInternal(IAPItemType itemType, std::int32_t cost, const std::function<void()>& onPurchase,
                                    AppView fromView, const std::string& itemID, ItemType analyticsItemType) {
    // Read before the spend, because the event reports the balance from before the purchase.
    const std::int32_t before = itemID.empty() ? 0 : GetCurrentAmount(itemType);
    SetCurrentAmount(itemType, -cost);
    if (onPurchase)
        onPurchase();
    // Requested after the caller's action, so that what the action changed is already in place.
    SaveServices::RequestSaveAppData(true);
    if (!itemID.empty()) {
        GotRewardEvent event(itemID, analyticsItemType, 1, cost,
                             itemType == IAPItemType::Coins ? CurrencyType::Coins : CurrencyType::Keys, before,
                             fromView);
        AnalyticsSystem::RecordEvent(event);
    }
}

} // namespace Talvorin
