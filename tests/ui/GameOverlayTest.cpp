/*
 * Exercises the game header: wallet counts, sliding feedback banners, stowing, the back key and
 * fast forward. The fixture builds the overlay from its template under a canvas, and the tests
 * change the wallet, host or service behind it, then step frames and read the labels and
 * positions. Services put into shared slots are taken out again at the end of the test that set
 * them.
 */
#include "UiTestSupport.h"

#include "engine/core/Templates.h"
#include "engine/ui/Input.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/GameOverlay.h"
#include "ui/StoryDialogInput.h"

using namespace Talvorin;

namespace {

class GameOverlayTest : public UiTest::UiFixture {
protected:
    GameOverlayTest() {
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        // The canvas has to exist first as the parent; the overlay is then picked up through its
        // static instance.
        Engine::Templates::Instantiate(GameOverlay::kTemplatePath, canvas);
        overlay = GameOverlay::Instance();
    }
    GameOverlay* overlay = nullptr;
};

TEST_F(GameOverlayTest, WalletShowsCoinsAndKeysOfTheMaximum) {
    ASSERT_NE(overlay, nullptr);
    wallet->SaveData().mCoins = 120;
    wallet->SaveData().mKeys = 3;
    // Writing to the save data tells nobody, so the labels change only after this call.
    wallet->OnChanged();
    EXPECT_EQ(overlay->CoinText->text(), "120");
    EXPECT_EQ(overlay->KeyText->text(), "3/5");
}

TEST_F(GameOverlayTest, PausedBannersShowOnlyTheLastOnResume) {
    ASSERT_NE(overlay, nullptr);
    int ends = 0;
    overlay->PauseCoinEvents();
    overlay->ShowFeedbackText("+10", IAPItemType::Coins, [&] { ++ends; });
    overlay->ShowFeedbackText("+20", IAPItemType::Coins, [&] { ++ends; });
    overlay->ShowFeedbackText("+30", IAPItemType::Coins, [&] { ++ends; });
    // While paused, frames pass without moving the banner from its resting place at x = 0.
    app.StepFrames(5);
    EXPECT_EQ(overlay->MoneyBanner->anchoredPosition().x, 0.0f);
    overlay->ResumeCoinEvents();
    // The three requests are not played one after another: the last one wins and "+10" and "+20"
    // are dropped.
    EXPECT_EQ(overlay->FeedbackText->text(), "+30");
    app.StepFrames(60);
    // After 60 frames the banner is out, more than 300 units to the left; 120 frames later it is
    // back at rest.
    EXPECT_LT(overlay->MoneyBanner->anchoredPosition().x, -300.0f);
    app.StepFrames(120);
    EXPECT_EQ(overlay->MoneyBanner->anchoredPosition().x, 0.0f);
    // Banners requested during the pause run no end action, not even the "+30" that was shown.
    EXPECT_EQ(ends, 0);
}

TEST_F(GameOverlayTest, StowingDuringABannerWaitsForItsEnd) {
    ASSERT_NE(overlay, nullptr);
    overlay->ShowFeedbackText("+5", IAPItemType::Keys, {});
    // The request is remembered, not refused: after 30 frames the header is still out because the
    // banner is running, and 120 frames later it is stowed.
    overlay->ToggleHeader(false, false);
    app.StepFrames(30);
    EXPECT_FALSE(overlay->IsHeaderStowed());
    app.StepFrames(120);
    EXPECT_TRUE(overlay->IsHeaderStowed());
}

} // namespace

namespace {

TEST_F(GameOverlayTest, BackKeyInAStoryFirstSlidesTheHeaderInThenGoesHome) {
    ASSERT_NE(overlay, nullptr);
    Talvorin::AndroidBackButtonManager::EnsureCreated();
    // The host now reports a story scene, which automatic detection needs to pick the story
    // header.
    host->nonStoryScene = false;
    overlay->UpdateHeaderImage(HeaderType::AutoDetect);
    overlay->EnableToggleHeader(true);
    Talvorin::UIHost::SetBackButtonInteractable(true, nullptr);
    app.StepFrames(2);
    ASSERT_TRUE(overlay->IsHeaderStowed());

    // The first press is used up by sliding the header in, so the host must not hear of it.
    Engine::Input::FeedBack();
    app.StepFrames(30);
    EXPECT_FALSE(overlay->IsHeaderStowed());
    EXPECT_TRUE(host->calls.empty());

    Engine::Input::FeedBack();
    app.StepFrames(1);
    EXPECT_EQ(host->calls, std::vector<std::string>{"mainmenu"});
}

TEST_F(GameOverlayTest, BackKeyDoesNothingWhileInputIsBlocked) {
    Talvorin::AndroidBackButtonManager::EnsureCreated();
    Talvorin::UIHost::SetBackButtonInteractable(true, nullptr);
    const int token = host->RequestBlockInput();
    // A press during the block is lost, not saved up. Had it been kept, the list below would hold
    // two entries after the unblock.
    Engine::Input::FeedBack();
    app.StepFrames(1);
    EXPECT_TRUE(host->calls.empty());
    host->RequestUnblockInput(token);
    Engine::Input::FeedBack();
    app.StepFrames(1);
    EXPECT_EQ(host->calls, std::vector<std::string>{"mainmenu"});
}

} // namespace

namespace {

// Reports only the infinite keys event as running, and lets a test end it through the flag.
class FreeKeys : public Talvorin::ISpecialEvents {
public:
    bool active = true;
    bool IsEventActive(Talvorin::SpecialEventTypes type) override {
        return active && type == Talvorin::SpecialEventTypes::InfiniteKeys;
    }
    std::string GetRemainingTime(Talvorin::SpecialEventTypes) override { return {}; }
};

TEST_F(GameOverlayTest, FreeKeysEventShowsTheInfiniteSpriteInsteadOfTheCount) {
    FreeKeys events;
    // The slot only borrows this local object, so it must be emptied before the test returns or it
    // would point at a dead one.
    Talvorin::SaveServices::SpecialEvents().SetBorrowed(events);
    wallet->SaveData().mKeys = 2;
    overlay->UpdateHeaderUIText();
    EXPECT_EQ(overlay->KeyText->text(), "<sprite=\"rewards\" index=6>");
    events.active = false;
    // The flag changes silently, so the text has to be refreshed by hand to fall back to 2 of 5.
    overlay->UpdateHeaderUIText();
    EXPECT_EQ(overlay->KeyText->text(), "2/5");
    Talvorin::SaveServices::SpecialEvents().Set(nullptr);
}

TEST_F(GameOverlayTest, ASecondBannerCancelsTheFirstOnesEndAction) {
    std::vector<int> ended;
    overlay->ShowFeedbackText("+1", IAPItemType::Coins, [&] { ended.push_back(1); });
    // The first banner is still running after 20 frames; the second then replaces it, and only the
    // action of the second is run.
    app.StepFrames(20);
    overlay->ShowFeedbackText("+2", IAPItemType::Coins, [&] { ended.push_back(2); });
    app.StepFrames(200);
    EXPECT_EQ(ended, std::vector<int>{2});
    EXPECT_EQ(overlay->FeedbackText->text(), "+2");
}

} // namespace

namespace {

class CountingDialogInput final : public IStoryDialogInput {
public:
    void ClearTextLog() override { ++clears; }
    void SetNextLineFlag() override { ++nextLines; }
    int clears = 0;
    int nextLines = 0;
};

TEST_F(GameOverlayTest, FastForwardPressesReachTheDialogOnlyWhileEnabledAndALookChangeClearsTheLog) {
    ASSERT_NE(overlay, nullptr);
    auto input = std::make_shared<CountingDialogInput>();
    StoryDialogInput::Get().Set(input);
    // A bare button stands in for the overlay's own, so that the test can press it directly.
    overlay->FastForwardBtn = &Engine::GameObject::Create("FastForward")->AddComponent<Engine::Button>();
    overlay->EnableFastForwardButton(true);
    overlay->EnableFastForwardButton(true); // a second enable adds no second handler
    overlay->FastForwardBtn->Press();
    EXPECT_EQ(input->nextLines, 1);
    overlay->EnableFastForwardButton(false);
    EXPECT_FALSE(overlay->IsFastForwardEnabled());
    overlay->FastForwardBtn->gameObject().SetActive(true); // shown by other means, it does nothing
    // The count stays at 1, which shows that disabling removes the handler and does not just hide
    // the button.
    overlay->FastForwardBtn->Press();
    EXPECT_EQ(input->nextLines, 1);

    // Switching to the story look clears the dialog's text log exactly once.
    overlay->UpdateHeaderImage(HeaderType::Story);
    EXPECT_EQ(input->clears, 1);
    StoryDialogInput::Get().Set(nullptr);
}

} // namespace
