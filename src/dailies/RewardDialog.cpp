/*
 * Shows one reward in a popup made from a registered template and lets the player dismiss it, view
 * the trinket or buy another. Show creates the dialog and hands everything to Setup, which copies
 * the reward, reads the coin price and wires the buttons. OK and view go through Close, which
 * shuts the dialog before it runs the caller's callback. Buying goes from PurchaseTrinket, which
 * may ask first, to TrinketPurchaseFlow, which grants the trinket once the payment flow calls
 * back. Shutdown does nothing until Setup has set mbInit.
 */
#include "dailies/RewardDialog.h"

#include "core/app/ApplicationManager.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/TrinketCollection.h"
#include "dailies/TrinketListData.h"
#include "dailies/TrinketUIState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "runtime/TextInfo.h"
#include "save/AppSaveFileManager.h"
#include "ui/CoinPurchaseData.h"
#include "ui/MessageBox.h"
#include "ui/ModalBuilder.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Without a localization manager the key itself comes back, so a label shows the key instead of
// staying empty.
std::string Text(std::string_view key, DataBase db) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, db) : std::string(key);
}

// An empty string counts as blank too, since the search then finds nothing. Setup uses this for
// the description, so a translation made only of spaces hides that label, while ShowText hides a
// label only for the empty string.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void ShowText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (!label) {
        return;
    }
    label->SetText(text);
    label->gameObject().SetActive(!text.empty());
}

std::string DisplayName(Characters character) {
    const auto* app = ApplicationManager::Instance();
    return app && app->AppData() ? app->AppData()->GetCharacterName(character) : std::string();
}

} // namespace

void RewardDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBase::VisitReferences(visitor);
    visitor.Visit(rewardImage, itemTitle, subTitle, description, viewTrinketButton, ok, trinketPurchaseBtn, moneyLabel,
                  price, glowImg);
}

// Returns null, after logging, when the template or its RewardDialog component is missing, and
// also when no dialog could be instantiated. None of the callbacks runs in that case, so a caller
// that waits for finishCallback has to check the result.
RewardDialog* RewardDialog::Show(const RewardItem& reward, std::function<void()> finishCallback,
                                 std::function<void()> viewTrinketCallback, bool bShowPurchaseButton,
                                 std::function<void()> purchaseCallback, bool overrideOkButton) {
    auto* prototype = Engine::Templates::Find(kTemplatePath);
    auto* dialogTemplate = prototype ? prototype->GetComponent<RewardDialog>() : nullptr;
    if (!dialogTemplate) {
        Logger::LogError(std::string("Reward dialog template missing: ") + kTemplatePath);
        return nullptr;
    }
    auto* dialog = MessageBox::InstantiateDialog(*dialogTemplate);
    if (dialog) {
        dialog->Setup(reward, bShowPurchaseButton, std::move(finishCallback), std::move(viewTrinketCallback),
                      std::move(purchaseCallback), overrideOkButton);
    }
    return dialog;
}

// Without a save the trinket counts as unseen, so its name and picture stay hidden rather than
// being given away.
bool RewardDialog::IsUnknownTrinket() const {
    if (rewardItem.rewardType != RewardType::Trinket) {
        return false;
    }
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    return !wallet || !wallet->IsTrinketSeen(rewardItem.id);
}

void RewardDialog::Setup(const RewardItem& reward, bool bShowPurchaseButton, std::function<void()> finishCallback,
                         std::function<void()> viewTrinketCallback, std::function<void()> purchaseCallback,
                         bool overrideOKButton) {
    mbInit = true;
    const auto* table = UIHost::Get()->CoinData();
    const auto* entry = table ? table->GetItemByProductID(kTrinketPriceId) : nullptr;
    priceValue = entry ? entry->GetPrice(1) : std::nullopt;
    rewardItem.Init(reward);
    rewardItem.name = reward.name;
    // Has to come after rewardItem is filled, because IsUnknownTrinket looks at the member and not
    // at the argument.
    const bool unknown = IsUnknownTrinket();
    if (rewardImage) {
        // A sprite that is unnamed or fails to load leaves the picture already on the image in
        // place.
        if (!rewardItem.sprite.empty()) {
            if (auto sprite = UITemplateKit::LoadSprite(rewardItem.sprite)) {
                rewardImage->SetSprite(std::move(sprite));
            }
        }
        Engine::Color tint = rewardImage->color();
        // Zero in red, green and blue turns the picture into a black silhouette; the alpha is left
        // as it was.
        tint.r = tint.g = tint.b = unknown ? 0.0f : 1.0f;
        rewardImage->SetColor(tint);
    }
    if (glowImg) {
        glowImg->gameObject().SetActive(!unknown);
    }

    if (trinketPurchaseBtn) {
        trinketPurchaseBtn->gameObject().SetActive(bShowPurchaseButton);
        // Cleared first, so running Setup again cannot stack a second listener and start two
        // purchases from one tap.
        trinketPurchaseBtn->onClick.RemoveAllListeners();
        if (bShowPurchaseButton) {
            ShowText(moneyLabel, Text("trinkets.buysingletrinketdialogtitle", DataBase::Common));
            ShowText(price, priceValue ? std::to_string(*priceValue) : std::string("-"));
            trinketPurchaseBtn->onClick.AddListener([this] { PurchaseTrinket(); });
        }
    }

    const std::string body = unknown ? Text("rewarddialog.unknowntrinketdesc", DataBase::Common)
                                     : Text(rewardItem.descLocKey, DataBase::Trinkets);
    if (description) {
        description->SetText(body);
        description->gameObject().SetActive(!Blank(body));
    }
    onPurchaseCallback = std::move(purchaseCallback);

    std::string title;
    std::string subtitle;
    // A reward of type Unknown borrows the unseen trinket's wording for title and subtitle only.
    // IsUnknownTrinket is false for it, so its picture keeps its colours and its body text comes
    // from descLocKey.
    if (unknown || rewardItem.rewardType == RewardType::Unknown) {
        title = Text("rewarddialog.unknowntrinketname", DataBase::Common);
        subtitle = Text("rewarddialog.unknowntrinketsubtitle", DataBase::Common);
    } else if (rewardItem.rewardType == RewardType::Coin || rewardItem.rewardType == RewardType::Key) {
        title = Runtime::Format(Text(rewardItem.titleLocKey, DataBase::Trinkets), rewardItem.amount);
    } else if (rewardItem.rewardType == RewardType::Trinket) {
        title = Text(rewardItem.titleLocKey, DataBase::Trinkets);
        subtitle = Runtime::Format(Text("rewarddialog.chartitle", DataBase::Common), DisplayName(rewardItem.character));
    }
    // Readings and power-ups match no branch above and arrive with both strings empty, so ShowText
    // hides both labels.
    ShowText(itemTitle, title);
    ShowText(subTitle, subtitle);

    if (ok) {
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([this, finish = std::move(finishCallback)] { Close(finish); });
        // The override only hides the button. Its listener is wired either way, so showing the
        // button later is enough to make it work.
        ok->gameObject().SetActive(!overrideOKButton);
    }
    if (viewTrinketButton) {
        viewTrinketButton->onClick.RemoveAllListeners();
        // Only the type and the presence of a callback count here, so an unseen trinket can be
        // viewed as well.
        const bool viewable = rewardItem.rewardType == RewardType::Trinket && viewTrinketCallback;
        viewTrinketButton->gameObject().SetActive(viewable);
        if (viewable) {
            viewTrinketButton->onClick.AddListener([this, view = std::move(viewTrinketCallback)] { Close(view); });
        }
    }
}

void RewardDialog::PurchaseTrinket() {
    if (rewardItem.rewardType != RewardType::Trinket) {
        return;
    }
    UIHost::PlayButtonClick();
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    const auto* list = DailiesServices::Get().specialSceneData;
    // Holds the key of the warning to show first; an empty optional means buy without asking. The
    // starting value stays when there is no save, no trinket list or no scene left as target.
    std::optional<std::string> body = "trinkets.dontneedtrinketwarning";
    if (wallet && list) {
        const TrinketCollection collection(*wallet, *list, TrinketCollection::CurrentTuning());
        if (const auto target = collection.Target()) {
            const auto& entry = list->unlockData[*target];
            // A set unlock compares how many of this trinket are owned, other unlocks compare the
            // catalogue total. With trinketCount 3 and 2 owned, 2 < 3 means the trinket is needed
            // and no warning appears; with 3 owned the "extra trinket" question does.
            const bool short_ = entry.unlockType == UnlockType::UnlockBySet
                                    ? wallet->GetTrinketCount(rewardItem.id) < entry.trinketCount
                                    : collection.CatalogueTotal() < entry.trinketCount;
            body = short_ ? std::nullopt : std::optional<std::string>("trinkets.buyextratrinketbody");
        }
    }
    if (!body) {
        TrinketPurchaseFlow();
        return;
    }
    // The modal can outlive this dialog, so its callback holds a Ref and tests it instead of
    // capturing this.
    Engine::Ref<RewardDialog> self = this;
    ModalBuilder()
        .Title("trinkets.buyextratrinkettitle")
        .Description(*body)
        .GreenButton0(ButtonType::CoinIcon, "trinkets.buysingletrinketdialogtitle",
                      priceValue ? std::to_string(*priceValue) : std::string("-"))
        .RedButton0("app.cancel")
        .ModalCallback([self](ModalButton button) {
            if (button == ModalButton::GreenButton0 && self) {
                self->TrinketPurchaseFlow();
            }
        });
}

void RewardDialog::TrinketPurchaseFlow() {
    // A missing price refuses the purchase rather than charging a made-up one.
    if (!priceValue) {
        Logger::LogError("RewardDialog: no price for " + std::string(kTrinketPriceId) + "; the purchase is refused");
        return;
    }
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    // An unseen trinket keeps its placeholder name in the payment question too. Lowercasing before
    // title casing turns "GOLDEN KEY" into "Golden Key".
    const std::string name = !wallet || !wallet->IsTrinketSeen(rewardItem.id)
                                 ? Text("rewarddialog.unknowntrinketname", DataBase::Common)
                                 : Runtime::TextInfo::ToTitleCase(
                                       Runtime::TextInfo::ToLower(Text(rewardItem.titleLocKey, DataBase::Trinkets)));
    const std::string confirm = Runtime::Format(Text("payconfirm.trinket", DataBase::Common), name, *priceValue);
    Engine::Ref<RewardDialog> self = this;
    // Copied so that the trinket is still granted when the dialog is gone by the time the payment
    // completes.
    const RewardItem bought = rewardItem;
    PurchaseFlow::Start(
        IAPItemType::Coins, *priceValue,
        [self, bought] {
            if (auto* payer = UIHost::Get()->AppSaveFileMan()) {
                if (const auto* data = DailiesServices::Get().specialSceneData;
                    data && bought.rewardType == RewardType::Trinket) {
                    // Runs before GiveRewardItem, while the save does not yet hold the bought
                    // trinket; swapping the two would hand it the counts after the purchase.
                    TrinketUIState::SetupTrinketUIState(bought, *payer, *data);
                }
                payer->GiveRewardItem(bought);
            }
            if (auto* dialog = self.Get()) {
                // Copied out of the dialog because the callback may close it. For the same reason
                // self is tested again before Shutdown.
                auto done = dialog->onPurchaseCallback;
                if (done) {
                    done();
                }
                if (self) {
                    self->Shutdown();
                }
            }
        },
        AppView::Trinket, confirm, bought.id, ItemType::Trinket);
}

void RewardDialog::Close(const std::function<void()>& then) {
    UIHost::PlayButtonClick();
    auto next = then; // the listener that holds it goes with the dialog
    Shutdown();
    if (next) {
        next();
    }
}

// mbInit is cleared before the teardown, so a repeated or nested call returns at once and the
// object is destroyed a single time.
void RewardDialog::Shutdown() {
    if (!mbInit) {
        return;
    }
    mbInit = false;
    if (ok) {
        ok->onClick.RemoveAllListeners();
    }
    if (viewTrinketButton) {
        viewTrinketButton->onClick.RemoveAllListeners();
    }
    UIBase::Shutdown();
    Engine::Object::Destroy(&gameObject());
}

} // namespace Talvorin
