#include <gtest/gtest.h>

#include "core/localization/LocalizationManager.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/RewardDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/dailies/DailiesTestSupport.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

const char* kCommon = R"({
  "rewarddialog.unknowntrinketname": {"en-us": "Unknown Trinket"},
  "rewarddialog.unknowntrinketsubtitle": {"en-us": "Not yet found"},
  "rewarddialog.unknowntrinketdesc": {"en-us": "Win it to learn more."},
  "rewarddialog.chartitle": {"en-us": "A keepsake of {0}"},
  "app.ok": {"en-us": "OK"}
})";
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
        loc.localizationSettings.sheets.push_back({"Common", kCommon, DataBase::Common});
        loc.localizationSettings.sheets.push_back({"Trinkets", kTrinkets, DataBase::Trinkets});
        loc.Setup();
        host->wallet = appSave.get();
        host->dialogs = Engine::GameObject::Create("Dialogs");
        UIHost::Get().SetBorrowed(*host);
        DailiesTemplates::RegisterAll();
    }
    RewardDialog* Open(const RewardItem& reward, bool withView) {
        finished = viewed = 0;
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
    EXPECT_EQ(dialog->subTitle->text().rfind("A keepsake of ", 0), 0u);
    EXPECT_TRUE(dialog->viewTrinketButton->gameObject().activeSelf());
    dialog->viewTrinketButton->onClick.Invoke();
    EXPECT_EQ(viewed, 1);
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

} // namespace
