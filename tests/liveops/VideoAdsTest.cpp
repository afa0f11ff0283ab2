/*
 * Follows a rewarded video from the explanation dialog through the ad to the loot box and the
 * claim dialog. The fixture replaces the loot boxes and both dialogs and puts the ad agent into
 * its "reward" mode. VideoAds is a shared instance, so the constructor installs these afresh for
 * each test. A key in PlayerPrefs decides whether the explanation comes first; tests concerned
 * only with the video set it beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "liveops/ads/VideoAds.h"
#include "sdk/ironsource/IronSource.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/SFXManager.h"

using namespace Talvorin;

namespace {

class FakeLootBoxes final : public IVideoAdLootBoxes {
public:
    int granted = 0;
    // Knows a single name; any other gives nullopt, which is how a reward without tuning data is
    // simulated.
    std::optional<VideoAdLootBox> GetLootBox(const std::string& name) override {
        if (name != "lootbox_1")
            return std::nullopt;
        return VideoAdLootBox{"small", 40};
    }
    // One reward for each roll, so `granted` rises by one for each video that pays.
    std::vector<RewardItem> Roll(const VideoAdLootBox&) override { return {RewardItem{}}; }
    void Grant(const std::vector<RewardItem>& rewards) override { granted += static_cast<int>(rewards.size()); }
    std::string Describe(const std::vector<RewardItem>&) override { return "40 coins"; }
};

class VideoAdsTest : public ::testing::Test {
protected:
    VideoAdsTest() {
        IronSource::Agent::SetMode("reward");
        VideoAds::LootBoxes().SetBorrowed(boxes);
        auto& ads = VideoAds::Instance();
        ads.Start();
        VideoAds::Dialogs dialogs;
        dialogs.explanation = [this](const std::string& text) -> Engine::Task<ModalButton> {
            explanations.push_back(text);
            // The text is recorded first, so the size minus one is the index of this showing: the
            // first reads answers[0]. A list that is not empty needs an entry for each expected
            // explanation.
            co_return answers.empty() ? ModalButton::None : answers[explanations.size() - 1];
        };
        dialogs.claim = [this](const std::string& description) -> Engine::Task<ModalButton> {
            // Taken as the dialog opens, to show that the reward is granted before the player
            // claims it.
            grantedBeforeClaim = boxes.granted;
            claims.push_back(description);
            co_return ModalButton::GreenButton1;
        };
        ads.SetDialogs(std::move(dialogs));
    }

    Testing::HeadlessApp app;
    FakeLootBoxes boxes;
    std::vector<std::string> explanations;
    std::vector<ModalButton> answers;
    std::vector<std::string> claims;
    // -1 means that no claim dialog has opened, as distinct from 0, one opened before any grant.
    int grantedBeforeClaim = -1;
};

TEST_F(VideoAdsTest, ExplanationUntilWatchedThenTheVideoPaysItsLootBox) {
    // The red button declines the first explanation; the green one confirms the second.
    answers = {ModalButton::RedButton0, ModalButton::GreenButton0};
    auto& ads = VideoAds::Instance();
    ads.ShowVideoAd();
    app.StepFrames(1);
    // Declining neither stores the key nor starts an ad, so the next call explains again.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(VideoAds::kTutorialKey), 0);
    EXPECT_EQ(IronSource::Agent::ShowCount(), 0);
    ads.ShowVideoAd();
    app.StepFrames(1);
    EXPECT_EQ(explanations.size(), 2u);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(VideoAds::kTutorialKey), 1);
    EXPECT_EQ(IronSource::Agent::ShowCount(), 1);

    bool refreshed = false;
    auto subscription = ads.onShouldRefreshVideoAdButton.Listen([&] { refreshed = true; });
    EXPECT_TRUE(app.RunUntil([&] { return !claims.empty(); }, 4 * 60));
    EXPECT_EQ(grantedBeforeClaim, 1);
    EXPECT_EQ(claims[0], "40 coins");
    EXPECT_TRUE(refreshed);

    ads.ShowVideoAd(); // no explanation once confirmed
    app.StepFrames(1);
    EXPECT_EQ(explanations.size(), 2u);
    EXPECT_EQ(IronSource::Agent::ShowCount(), 2);
}

TEST_F(VideoAdsTest, TheMusicRestsWhileTheAdPlays) {
    int stops = 0;
    SFXManager::Playback playback;
    playback.stopMusic = [&] { ++stops; };
    SFXManager::SetPlayback(playback);
    Engine::GameObject::Create("SFXManager")->AddComponent<SFXManager>();
    // Marks the explanation as confirmed, so the call goes straight to the ad.
    Engine::PlayerPrefs::SetInt(VideoAds::kTutorialKey, 1);
    VideoAds::Instance().ShowVideoAd();
    app.StepFrames(2);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(app.RunUntil([&] { return !claims.empty(); }, 4 * 60));
    // Still one: the end of the ad must not stop the music a second time.
    EXPECT_EQ(stops, 1);
}

TEST_F(VideoAdsTest, ARewardNameWithoutLootBoxGrantsNothing) {
    auto reward = VideoAds::Instance().GetReward("lootbox_9");
    // With no loot box there is nothing to roll or claim, so the task finishes without waiting for
    // a dialog.
    EXPECT_TRUE(reward.IsCompleted());
    EXPECT_TRUE(
        app.Logs().Contains("No LootBoxItem for set \"lootbox_9\"! Make sure the loot box tuning data is correct!"));
    EXPECT_EQ(boxes.granted, 0);
    EXPECT_TRUE(claims.empty());
}

TEST_F(VideoAdsTest, SkippedFailedCappedAndMissingVideosPayNothing) {
    Engine::PlayerPrefs::SetInt(VideoAds::kTutorialKey, 1);
    for (const char* mode : {"skip", "fail", "capped", "none"}) {
        IronSource::Agent::SetMode(mode);
        VideoAds::Instance().ShowVideoAd();
        // Gives each mode time to run its course before the next one is set on the shared agent.
        app.StepFrames(4 * 60);
        EXPECT_EQ(boxes.granted, 0) << mode;
    }
    // The count runs across the whole loop: one for "skip" and one for "fail".
    EXPECT_EQ(IronSource::Agent::ShowCount(), 2); // capped and none never show
}

} // namespace
