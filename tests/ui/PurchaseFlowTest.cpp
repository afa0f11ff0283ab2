/*
 * Runs purchases through PurchaseFlow::Start and checks everything they may touch: balance,
 * callbacks, forced uploads, analytics events and dialogs. A coin purchase asks first unless the
 * PurchaseConfirmToggle preference is 0, while keys are spent without asking. The balance is
 * checked when the purchase starts and again when the player confirms, because it can change in
 * between. The last test covers the price data on its own.
 */
#include "UiTestSupport.h"

#include "engine/io/PlayerPrefs.h"
#include "tests/harness/LogCapture.h"
#include "ui/CoinPurchaseData.h"
#include "ui/PurchaseFlow.h"

using namespace Talvorin;

namespace {

class PurchaseFlowTest : public UiTest::UiFixture {
protected:
    int purchases = 0;
    int cancels = 0;

    // Each callback has its own counter, so a test that expects purchases + cancels to be 0 proves
    // that neither of them ran.
    void Buy(IAPItemType currency, int cost) {
        PurchaseFlow::Start(
            currency, cost, [this] { ++purchases; }, AppView::BookView, "Buy this book for 100?", "book_06",
            ItemType::Book, [this] { ++cancels; });
    }
};

TEST_F(PurchaseFlowTest, WholeBalanceWithoutConfirmationSpendsUploadsAndRecords) {
    Engine::PlayerPrefs::SetInt("PurchaseConfirmToggle", 0);
    wallet->SaveData().mCoins = 100;
    // A balance equal to the cost is enough: 100 - 100 leaves 0.
    Buy(IAPItemType::Coins, 100);

    EXPECT_EQ(wallet->Coins(), 0);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(uploads.forcedApp, 1);
    EXPECT_TRUE(Dialogs().empty());
    ASSERT_EQ(events.size(), 1u);
    const auto& event = events[0];
    EXPECT_EQ(event.name, "got_reward");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Compares the leading entries in their order and ignores later ones, so adding attributes at
    // the end does not break the test.
    Pairs attributes(event.attributes.begin(), event.attributes.begin() + 4);
    EXPECT_EQ(
        attributes,
        (Pairs{{"content_id", "book_06"}, {"content_type", "Book"}, {"currency_type", "Coins"}, {"view", "BookView"}}));
    Pairs metrics(event.metrics.begin(), event.metrics.begin() + 3);
    // player_coins is the balance from before the purchase. The wallet is already at 0 by the time
    // of this check.
    EXPECT_EQ(metrics, (Pairs{{"quantity", "1"}, {"cost", "100"}, {"player_coins", "100"}}));
}

TEST_F(PurchaseFlowTest, OneCoinShortDoesNothing) {
    wallet->SaveData().mCoins = 99;
    // Being short is not a cancel: neither callback runs and no question is shown.
    Buy(IAPItemType::Coins, 100);
    EXPECT_EQ(wallet->Coins(), 99);
    EXPECT_EQ(purchases + cancels, 0);
    EXPECT_EQ(uploads.forcedApp, 0);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(PurchaseFlowTest, ANegativeCostIsRefusedAndPaysNothing) {
    Engine::PlayerPrefs::SetInt("PurchaseConfirmToggle", 0);
    wallet->SaveData().mCoins = 20;
    // Subtracting this cost would raise the balance to 20 + 666 = 686. Confirmation is off, so the
    // refusal cannot be mistaken for a purchase still waiting on an answer.
    Buy(IAPItemType::Coins, -666);
    EXPECT_EQ(wallet->Coins(), 20);
    EXPECT_EQ(purchases + cancels, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(PurchaseFlowTest, ConfirmationAsksAndTickingTurnsItOff) {
    wallet->SaveData().mCoins = 150;
    Buy(IAPItemType::Coins, 100);
    ASSERT_EQ(Dialogs().size(), 1u);
    auto* dialog = Dialogs()[0];
    EXPECT_EQ(dialog->desc->text(), "Buy this book for 100?");
    EXPECT_EQ(dialog->greenButton0Label->text(), "Confirm");
    EXPECT_EQ(dialog->redButton0Label->text(), "Cancel");
    EXPECT_EQ(dialog->toggleButton0Label->text(), "Don't show this message again");
    EXPECT_FALSE(dialog->Toggle0Value());
    EXPECT_EQ(wallet->Coins(), 150);

    // Ticking stores the preference at once, before the player has answered.
    dialog->toggleButton0->SetIsOn(true);
    // The default of 1 is the opposite of what is expected, so a preference that was never written
    // would fail here.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PurchaseConfirmToggle", 1), 0);
    dialog->greenButton0->Press();
    EXPECT_EQ(wallet->Coins(), 50);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PurchaseConfirmToggle", 1), 0);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(PurchaseFlowTest, CancelRunsTheCancelActionAndTurnsConfirmationBackOn) {
    wallet->SaveData().mCoins = 150;
    Buy(IAPItemType::Coins, 100);
    auto* dialog = Dialogs().at(0);
    dialog->toggleButton0->SetIsOn(true);
    // Cancelling overrides the tick made just before, so the next purchase asks again. The check
    // below reads with a default of 0, so the 1 must really have been stored.
    dialog->redButton0->Press();
    EXPECT_EQ(wallet->Coins(), 150);
    EXPECT_EQ(purchases, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PurchaseConfirmToggle", 0), 1);
}

TEST_F(PurchaseFlowTest, BalanceThatFellWhileConfirmingIsRefused) {
    wallet->SaveData().mCoins = 100;
    Buy(IAPItemType::Coins, 100);
    wallet->SaveData().mCoins = 40; // spent elsewhere while the question was open
    // The 100 coins were there when the question opened, but confirming compares the cost with the
    // current 40 and spends nothing.
    Dialogs().at(0)->greenButton0->Press();
    EXPECT_EQ(wallet->Coins(), 40);
    EXPECT_EQ(purchases, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(PurchaseFlowTest, KeysNeverAsk) {
    wallet->SaveData().mKeys = 1;
    // The confirmation preference is left alone here, so the missing dialog is due to the
    // currency. No cancel action is passed, since there is no question to cancel.
    PurchaseFlow::Start(
        IAPItemType::Keys, 1, [this] { ++purchases; }, AppView::Story, "", "", ItemType::Chapter);
    EXPECT_EQ(wallet->Keys(), 0);
    EXPECT_EQ(purchases, 1);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(uploads.forcedApp, 1);
    EXPECT_TRUE(events.empty()); // no item id, no event
}

TEST(CoinPurchaseDataTest, MissingPriceIsNoneNotAnInventedAmount) {
    Testing::HeadlessApp app;
    // The only bundle is for quantity 1, so asking for 5 gives no price and a log line. Product
    // ids match by exact case, and purchase type 7 is read as PowerUp.
    auto data = CoinPurchaseData::FromJson(
        R"({"CoinPurchaseItems":[{"productId":"powerup","purchaseType":7,"bundles":[{"quantity":1,"price":25}]}]})");
    ASSERT_TRUE(data);
    const auto* item = data->GetItemByProductID("powerup");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPrice(1), 25);
    EXPECT_EQ(item->GetPrice(5), std::nullopt);
    EXPECT_TRUE(app.Logs().Contains("Missing Price For:powerup With Quantity:5"));
    EXPECT_EQ(data->GetItemByProductID("PowerUp"), nullptr);
    EXPECT_EQ(data->GetItemsBy(CoinPurchaseType::PowerUp).size(), 1u);
}

} // namespace
