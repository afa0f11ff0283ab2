/*
 * Opens the reward dialog on a test host and checks what it shows for unknown trinkets, held
 * trinkets and coins, and what its buttons do. The fixture loads two small text sheets, lends the
 * host to UIHost and registers the dialog templates, all of which must happen before a dialog is
 * shown. Whether a trinket is known depends on the save, so tests add it there before opening the
 * dialog. The purchase test swaps in a host with a price table and puts the fixture's host back at
 * the end.
 */
#include <gtest/gtest.h>

#include "core/localization/LocalizationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/RewardDialog.h"
#include "dailies/TrinketListData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/dailies/DailiesTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/CoinPurchaseData.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

// The texts the dialog itself needs; {0} in the title marks where the character's name goes.
const char* kCommon = R"({
  "rewarddialog.unknowntrinketname": {"en-us": "Unknown Trinket"},
  "rewarddialog.unknowntrinketsubtitle": {"en-us": "Not yet found"},
  "rewarddialog.unknowntrinketdesc": {"en-us": "Win it to learn more."},
  "rewarddialog.chartitle": {"en-us": "A keepsake of {0}"},
  "app.ok": {"en-us": "OK"}
})";
// The coin description is three spaces on purpose: it is present but blank, which is the case that
// must hide the description.
const char* kTrinkets = R"({
  "trinket.rose.name": {"en-us": "Glass Rose"}, "trinket.rose.desc": {"en-us": "It never wilts."},
  "trinket.coins.name": {"en-us": "{0} Coins"}, "trinket.coins.desc": {"en-us": "   "}
})";

class RewardDialogTest : public DailiesTest {
protected:
    void SetUp() override {
        DailiesTest::SetUp();
        auto* locObject = Engine::GameObject::Create("@Localization");
        auto& loc = locObject->AddComponent<LocalizationManager>();
        // Both sheets have to be in the settings before Setup is called.
        loc.localizationSettings.sheets.push_back({"Common", kCommon, DataBase::Common});
        loc.localizationSettings.sheets.push_back({"Trinkets", kTrinkets, DataBase::Trinkets});
        loc.Setup();
        host->wallet = appSave.get();
        host->dialogs = Engine::GameObject::Create("Dialogs");
        // Borrowed means the fixture keeps ownership, so the host has to stay alive for as long as
        // it is installed.
        UIHost::Get().SetBorrowed(*host);
        DailiesTemplates::RegisterAll();
    }
    RewardDialog* Open(const RewardItem& reward, bool withView) {
        // The counters are cleared on each opening, so the checks count the callbacks of the
        // latest dialog.
        finished = viewed = 0;
        // The lambda is wrapped in std::function because a bare lambda and nullptr have no common
        // type for the conditional operator.
        return RewardDialog::Show(
            reward, [this] { ++finished; }, withView ? std::function<void()>([this] { ++viewed; }) : nullptr);
    }
    static RewardItem Rose() {
        RewardItem rose(RewardType::Trinket, 1, "trinket.rose");
        rose.titleLocKey = "trinket.rose.name";
        rose.descLocKey = "trinket.rose.desc";
        return rose;
    }

    std::unique_ptr<UiTest::TestHost> host = std::make_unique<UiTest::TestHost>();
    int finished = 0, viewed = 0;
};

TEST_F(RewardDialogTest, AnUnknownTrinketIsASilhouetteWithTheUnknownTexts) {
    auto* dialog = Open(Rose(), true);
    ASSERT_NE(dialog, nullptr);
    // The silhouette is the normal picture tinted black: its red channel is 0 here and 1 for a
    // held trinket.
    EXPECT_EQ(dialog->rewardImage->color().r, 0.0f);
    EXPECT_FALSE(dialog->glowImg->gameObject().activeSelf());
    EXPECT_EQ(dialog->itemTitle->text(), "Unknown Trinket");
    EXPECT_EQ(dialog->subTitle->text(), "Not yet found");
    EXPECT_EQ(dialog->description->text(), "Win it to learn more.");
}

TEST_F(RewardDialogTest, AHeldTrinketShowsItsTextsAndCanBeViewed) {
    appSave->AddTrinket("trinket.rose", 1);
    auto* dialog = Open(Rose(), true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rewardImage->color().r, 1.0f);
    EXPECT_TRUE(dialog->glowImg->gameObject().activeSelf());
    EXPECT_EQ(dialog->itemTitle->text(), "Glass Rose");
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test
    // that leaves the character's name open.
    EXPECT_EQ(dialog->subTitle->text().rfind("A keepsake of ", 0), 0u);
    EXPECT_TRUE(dialog->viewTrinketButton->gameObject().activeSelf());
    dialog->viewTrinketButton->onClick.Invoke();
    EXPECT_EQ(viewed, 1);
    // Viewing the trinket runs its own callback and must not run the finishing one as well.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(host->sounds, std::vector<std::string>{"buttonClick"});
}

TEST_F(RewardDialogTest, CoinsShowTheirAmountAndNoSubtitle) {
    RewardItem coins(RewardType::Coin, 50, "wheel.coins50");
    coins.titleLocKey = "trinket.coins.name";
    coins.descLocKey = "trinket.coins.desc";
    auto* dialog = Open(coins, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->itemTitle->text(), "50 Coins");
    EXPECT_FALSE(dialog->subTitle->gameObject().activeSelf());
    EXPECT_FALSE(dialog->description->gameObject().activeSelf()) << "a blank description is hidden";
    EXPECT_FALSE(dialog->viewTrinketButton->gameObject().activeSelf());
    EXPECT_FALSE(dialog->priceValue) << "no price table: no price, never an invented one";
    dialog->ok->onClick.Invoke();
    EXPECT_EQ(finished, 1);
}

// The screen framework's host with a price table of one trinket at 25 coins.
class PricedHost final : public UiTest::TestHost {
public:
    PricedHost() {
        CoinPurchaseItem item;
        item.productId = RewardDialog::kTrinketPriceId;
        // One bundle: a single trinket for 25 coins.
        item.bundles = {{1, 25}};
        table.CoinPurchaseItems = {item};
    }
    const CoinPurchaseData* CoinData() override { return &table; }
    CoinPurchaseData table;
};

TEST_F(RewardDialogTest, BuyingOneMoreTrinketSpendsItsPriceOnlyWhenTheCoinsAreThere) {
    PricedHost priced;
    priced.wallet = appSave.get();
    priced.dialogs = host->dialogs;
    // The priced host shares the save and the dialog layer with the fixture's host, so just the
    // price table differs.
    UIHost::Get().SetBorrowed(priced);
    // With this setting at 0 a single click is expected to carry the purchase through.
    Engine::PlayerPrefs::SetInt("PurchaseConfirmToggle", 0);
    TrinketListData catalogue;
    catalogue.trinkets.push_back(RewardItem(RewardType::Trinket, 1, "trinket.rose"));
    // The unlock target asks for 4 trinkets. The save holds 1 and ends with 2, so the target stays
    // unmet in both cases.
    catalogue.unlockData = {{"scene.first", "First", "", 4, UnlockType::UnlockByCount}};
    DailiesServices::Install({nullptr, nullptr, appSave.get(), &catalogue});
    appSave->AddTrinket("trinket.rose", 1);

    struct Case {
        std::int32_t coins;
        bool bought;
    } cases[] = {{30, true}, {10, false}};
    for (const auto& c : cases) {
        // Adding the difference sets the balance exactly: the first case leaves 30 - 25 = 5 coins,
        // so the second adds 5 to reach 10.
        appSave->AddCoins(c.coins - appSave->Coins());
        const std::int32_t held = appSave->GetTrinketCount("trinket.rose");
        int purchased = 0;
        auto* dialog = RewardDialog::Show(Rose(), nullptr, nullptr, true, [&] { ++purchased; });
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->priceValue, 25);
        dialog->trinketPurchaseBtn->onClick.Invoke(); // the target still needs trinkets: no warning
        EXPECT_EQ(purchased, c.bought ? 1 : 0) << c.coins;
        EXPECT_EQ(appSave->GetTrinketCount("trinket.rose"), held + (c.bought ? 1 : 0)) << c.coins;
        EXPECT_EQ(appSave->Coins(), c.bought ? c.coins - 25 : c.coins);
        EXPECT_EQ(dialog->gameObject().IsDestroyPending(), c.bought) << "a refused spend leaves the dialog open";
        if (!c.bought) {
            // The refused purchase left the dialog open, so it is closed by hand before the
            // services and the host are taken away.
            dialog->ok->onClick.Invoke();
        }
    }
    // The catalogue and the priced host are locals of this test, so both are uninstalled before
    // they go out of scope.
    DailiesServices::Install({});
    UIHost::Get().SetBorrowed(*host);
}

} // namespace
