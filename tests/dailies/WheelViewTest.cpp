/*
 * Runs the fortune wheel screen from spin to reward dialog and checks what happens at once, what
 * waits for the animation and what is undone when the player leaves. The fixture loads two wheels
 * into a DailyFortuneManager, one for the first spin and one for later, and initializes the
 * WheelView directly. The prize is paid when the spin starts, so the save is checked before any
 * frame is stepped and the dialog afterwards. Two tests swap in a catalogue of their own, which
 * must be uninstalled before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "dailies/DailiesMainView.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/NewContent.h"
#include "dailies/RewardDialog.h"
#include "dailies/TrinketListData.h"
#include "dailies/TrinketUIState.h"
#include "dailies/WheelView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/dailies/DailiesTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ModalDialog.h"
#include "ui/SFXManager.h"
#include "ui/UITemplates.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

// Builds a wheel with eight buckets of one coin prize each, worth 10 to 17 coins. The weights are
// all 1, so no bucket is favoured, and a test may only rely on what holds for all eight.
WheelData EightCoins(const std::string& name, bool firstTime) {
    WheelData wheel;
    wheel.name = name;
    wheel.mbFirstTimeUserWheel = firstTime;
    for (int b = 0; b < 8; ++b) {
        WeightedRewardItem item;
        item.rewardItem = RewardItem(RewardType::Coin, 10 + b, name + ".coins" + std::to_string(b));
        item.bucketPickWeight = item.freeWheelWeight = item.paidWheelWeight = 1;
        RewardBucket bucket;
        bucket.rewardBucket.push_back(item);
        wheel.mBucketItems.push_back(bucket);
    }
    return wheel;
}

class WheelViewTest : public DailiesTest {
protected:
    void SetUp() override {
        DailiesTest::SetUp();
        host->wallet = appSave.get();
        host->dialogs = Engine::GameObject::Create("Dialogs");
        UIHost::Get().SetBorrowed(*host);
        fortune = std::make_unique<DailyFortuneManager>(*appSave);
        fortune->InitializeManager({EightCoins("first", true), EightCoins("later", false)});
        // No catalogue is installed by default; tests about trinkets install their own.
        DailiesServices::Install({nullptr, fortune.get(), appSave.get(), nullptr});
        UITemplates::RegisterAll();
        DailiesTemplates::RegisterAll();
        root = Engine::Templates::Instantiate(DailiesView::kTemplatePath);
        root->SetActive(true);
        // The cast is unchecked and relies on the template putting a WheelView in this slot.
        wheel = static_cast<WheelView*>(root->GetComponent<DailiesView>()->wheelView.Get());
        wheel->gameObject().SetActive(true);
        wheel->Initialize();
        sound = &Engine::GameObject::Create("SFXManager")->AddComponent<SFXManager>();
    }
    RewardDialog* OpenDialog() const { return host->dialogs->GetComponentInChildren<RewardDialog>(); }
    // Returns a list and not just the first match, so a test can tell one open notice from two.
    std::vector<ModalDialog*> Notices() const {
        std::vector<ModalDialog*> open;
        for (auto* child : host->dialogs->children()) {
            if (auto* dialog = child->GetComponent<ModalDialog>(); dialog && !child->IsDestroyPending()) {
                open.push_back(dialog);
            }
        }
        return open;
    }

    std::unique_ptr<UiTest::TestHost> host = std::make_unique<UiTest::TestHost>();
    std::unique_ptr<DailyFortuneManager> fortune;
    Engine::GameObject* root = nullptr;
    WheelView* wheel = nullptr;
    SFXManager* sound = nullptr;
};

TEST_F(WheelViewTest, AFreeSpinPaysAtOnceAndTheRebuiltScreenCountsDown) {
    ASSERT_EQ(wheel->pie->gameObject().childCount(), 8);
    EXPECT_TRUE(wheel->spinButton->gameObject().activeSelf());
    EXPECT_FALSE(wheel->payButton->gameObject().activeSelf());
    // Muted before the spin, as the player would do it. The spin mutes the music too and must
    // restore the earlier setting, not simply unmute.
    sound->MuteMusic(true);

    wheel->spinButton->onClick.Invoke();
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(host->blocks, 1);
    // Every bucket pays at least 10 coins, so this holds whichever one is picked.
    EXPECT_GT(appSave->Coins(), 0) << "the prize is granted when the spin starts";
    EXPECT_EQ(appSave->DailyWheel()->mWheelId, "later") << "the next wheel is saved at once";

    app->StepFrames(60 * 6);
    auto* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(host->blocks, 0) << "input comes back with the dialog";
    dialog->ok->onClick.Invoke();
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(sound->MusicMute()) << "the player's own mute stays after the spin";
    EXPECT_TRUE(wheel->payButton->gameObject().activeSelf());
    EXPECT_EQ(wheel->CurrentWheel().wheel->name, "later");
    app->StepFrames(1);
    // Only hours and minutes are compared, since the seconds depend on when the test runs.
    EXPECT_EQ(wheel->timerText->text().substr(0, 6), "23:59:");
}

TEST_F(WheelViewTest, ATrinketPrizeIsNotedForTheGridUntilTheSpinEndsElsewhere) {
    TrinketListData catalogue;
    catalogue.trinkets.push_back(RewardItem(RewardType::Trinket, 1, "rose"));
    auto trinkets = [](const std::string& name, bool firstTime) {
        WheelData wheel = EightCoins(name, firstTime);
        for (auto& bucket : wheel.mBucketItems) {
            // Every bucket gets the same trinket, so the outcome is a rose wherever the wheel
            // stops.
            bucket.rewardBucket[0].rewardItem = RewardItem(RewardType::Trinket, 1, "rose");
        }
        return wheel;
    };
    fortune->InitializeManager({trinkets("tfirst", true), trinkets("tlater", false)});
    DailiesServices::Install({nullptr, fortune.get(), appSave.get(), &catalogue});
    // The screen was built from the coin wheels in SetUp and has to be rebuilt to pick up the new
    // ones.
    wheel->Shutdown();
    wheel->Initialize();

    wheel->spinButton->onClick.Invoke();
    ASSERT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(TrinketUIState::Shared().id, "rose");
    EXPECT_TRUE(TrinketUIState::Shared().brandNew);
    EXPECT_TRUE(TrinketUIState::Shared().justAdded);
    app->StepFrames(60 * 6);
    ASSERT_NE(OpenDialog(), nullptr);
    OpenDialog()->ok->onClick.Invoke();
    // The player saw the prize here and did not go on to the grid, so a later visit must not pulse
    // the badge for it.
    EXPECT_FALSE(TrinketUIState::Shared().justAdded) << "closed back to the wheel";
    // The catalogue is a local that dies with this test, so the services must not keep its
    // address.
    DailiesServices::Install({nullptr, fortune.get(), appSave.get(), nullptr});
}

TEST_F(WheelViewTest, LeavingMidSpinGivesTheInputAndTheMusicBack) {
    wheel->spinButton->onClick.Invoke();
    ASSERT_EQ(host->blocks, 1);
    EXPECT_TRUE(sound->MusicMute());
    app->StepFrames(30);
    wheel->Shutdown();
    EXPECT_EQ(host->blocks, 0);
    EXPECT_FALSE(wheel->IsSpinning());
    // The music was not muted before this spin, so leaving has to unmute it.
    EXPECT_FALSE(sound->MusicMute());
    // Runs past the point where a full spin would have opened its dialog, to show that the ending
    // was cancelled and not just delayed.
    app->StepFrames(60 * 6);
    EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(WheelViewTest, WithoutAPriceTheBuyButtonRefuses) {
    // With the free spin used up, the rebuilt screen offers the pay button instead.
    appSave->SetFortuneRedeemed();
    wheel->Shutdown();
    wheel->Initialize();
    // Gives the player coins to lose, so an unchanged balance means something.
    appSave->SaveData().mCoins = 100;
    EXPECT_EQ(wheel->payButtonText->text(), "-");
    wheel->payButton->onClick.Invoke();
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(appSave->Coins(), 100);
}

// Both notices due: the sell notice alone, and the buy notice never after it. Either answer
// marks the special-scene popup seen; the purple one leads to the grid.
TEST_F(WheelViewTest, TheTrinketNoticesComeOnceEachTheSellNoticeFirst) {
    TrinketListData catalogue;
    catalogue.trinkets = {RewardItem(RewardType::Trinket, 1, "rose"), RewardItem(RewardType::Trinket, 1, "key")};
    catalogue.unlockData = {{"scene.only", "Only", "", 2, UnlockType::UnlockByCount}};
    DailiesServices::Install({nullptr, fortune.get(), appSave.get(), &catalogue});
    auto* group = root->GetComponent<DailiesView>();
    // SetUp initialized the wheel outside the group. It is shut down first so that the group can
    // open it through its own navigation, which the purple answer needs to reach the grid.
    wheel->Shutdown();
    group->Initialize();
    group->homeView->wheelOfFortuneButton->Click();
    app->StepFrames(60);
    ASSERT_EQ(group->activeChild.Get(), wheel);
    struct Case {
        bool sceneSeen;
        ModalButton answer;
        const char* body;
        const char* answered;
    } cases[] = {
        {true, ModalButton::GreenButton0, "trinkets.selltrinketdialogbody", "SellTrinketNotif"},
        {false, ModalButton::PurpleButton0, "trinkets.buytrinketsdialogbodywheelview", "BuyTrinketNotif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Drops the answers stored by the previous case, which would otherwise silence both
        // notices.
        Engine::PlayerPrefs::DeleteAll();
        appSave->SpecialScenes().clear();
        appSave->ClearAllTrinkets();
        appSave->AddTrinket("rose", 2);
        wheel->Shutdown();
        wheel->Initialize();
        EXPECT_TRUE(Notices().empty()) << "too few trinkets for either";

        // Raises the catalogue total from 2 to 5, enough for either notice, so only the scene
        // decides between them.
        appSave->AddTrinket("key", 3);
        appSave->UnlockSpecialScene("scene.only").mNew = !c.sceneSeen;
        wheel->Shutdown();
        wheel->Initialize();
        wheel->Shutdown();
        wheel->Initialize(); // a rebuild while it is open adds none
        auto notices = Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]->descriptionKey, c.body);
        EXPECT_EQ(NewContent::IsSeen(NewContent::kBuyTrinketNotif), c.sceneSeen) << "the sell notice mutes the buy";
        // Showing a notice does not touch the popup flag; only the answer below marks it seen.
        EXPECT_TRUE(NewContent::IsNotSet(NewContent::kSpecialScenePopup));
        (c.answer == ModalButton::PurpleButton0 ? notices[0]->purpleButton0 : notices[0]->greenButton0)
            ->onClick.Invoke();
        app->StepFrames(60);
        EXPECT_TRUE(NewContent::IsSeen(NewContent::kSpecialScenePopup));
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(c.answered, 0), 1);
        // Only the purple button navigates. After the green one the group still shows the wheel.
        EXPECT_EQ(group->activeChild.Get() == wheel->trinketView.Get(), c.answer == ModalButton::PurpleButton0);

        wheel->Shutdown();
        wheel->Initialize();
        EXPECT_TRUE(Notices().empty()) << "answered once, never again, on the grid either";
    }
    DailiesServices::Install({nullptr, fortune.get(), appSave.get(), nullptr});
}

} // namespace
