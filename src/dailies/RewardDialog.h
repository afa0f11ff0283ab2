#pragma once
// The popup that shows one reward (a wheel prize, a trinket of the collection): its picture,
// title, subtitle and description; for a trinket a button to view it and, from the grid, one
// to buy one more with coins.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "save/RewardItem.h"
#include "ui/UIBase.h"

namespace Talvorin {

class RewardDialog : public Engine::Cloneable<RewardDialog, UIBase> {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/RewardDialog.prefab";
    static constexpr const char* kTrinketPriceId = "trinket_purchase";

    Engine::Ref<Engine::Image> rewardImage;
    Engine::Ref<Engine::TextLabel> itemTitle;
    Engine::Ref<Engine::TextLabel> subTitle;
    Engine::Ref<Engine::TextLabel> description;
    Engine::Ref<Engine::Button> viewTrinketButton;
    Engine::Ref<Engine::Button> ok;
    Engine::Ref<Engine::Button> trinketPurchaseBtn;
    Engine::Ref<Engine::TextLabel> moneyLabel;
    Engine::Ref<Engine::TextLabel> price;
    Engine::Ref<Engine::Image> glowImg;
    std::function<void()> onPurchaseCallback;
    // None: the price table holds no price for one trinket, and the purchase is refused.
    std::optional<std::int32_t> priceValue;
    RewardItem rewardItem;

    // From the dialog template, under the dialog layer; none without the template.
    static RewardDialog* Show(const RewardItem& reward, std::function<void()> finishCallback,
                              std::function<void()> viewTrinketCallback = {}, bool bShowPurchaseButton = false,
                              std::function<void()> purchaseCallback = {}, bool overrideOkButton = false);

    void Setup(const RewardItem& reward, bool bShowPurchaseButton, std::function<void()> finishCallback,
               std::function<void()> viewTrinketCallback, std::function<void()> purchaseCallback,
               bool overrideOKButton);
    bool IsUnknownTrinket() const;
    void Shutdown() override;
    void PurchaseTrinket();
    void TrinketPurchaseFlow();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Close(const std::function<void()>& then);
};

} // namespace Talvorin
