#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "liveops/community/CommunityData.h"
#include "liveops/community/CommunityLiveStreamButton.h"
#include "liveops/community/CommunityMainView.h"
#include "liveops/community/CommunityTemplates.h"
#include "liveops/community/LiveStreamDialog.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;

namespace {

const char* kRecord = R"({
  "comItems": [
    {"type": 3, "title": "Live", "uri": "https://a.example/live"},
    {"type": 2, "title": "Game", "uri": "https://a.example/game"},
    {"type": 1, "title": "Stream", "uri": "https://a.example/stream"}
  ]
})";

class CommunityTabTest : public ::testing::Test {
protected:
    CommunityTabTest() {
        LiveOpsSettings settings = LiveOpsSettings::Current();
        settings.DownloadVareshApp = "https://dl.example/app";
        settings.webViewHosts = {"a.example"};
        LiveOpsSettings::SetCurrent(settings);
        CommunityTemplates::RegisterAll();
        CommunityInfo::Set(std::make_shared<CommunityData>(*CommunityData::Parse(kRecord)));
        view = Engine::Templates::Instantiate(CommunityMainView::kTemplatePath)->GetComponent<CommunityMainView>();
    }
    ~CommunityTabTest() override { CommunityInfo::Set(nullptr); }

    Testing::HeadlessApp app;
    CommunityMainView* view = nullptr;
};

TEST_F(CommunityTabTest, TileFollowsThePageWatcher) {
    view->PreInitialize(std::nullopt);
    view->Initialize();
    auto* tile = view->LiveStreamButton();
    ASSERT_TRUE(tile);
    ASSERT_EQ(view->ItemButtons().size(), 2u);
    const auto shown = [](const auto& ref) { return ref && ref->gameObject().activeSelf(); };
    const auto on = [](const Engine::Ref<Engine::GameObject>& ref) { return ref && ref->activeSelf(); };

    tile->OnPageMessage("active-username:ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(tile->titleText->text(), "ABCDEFGHIJKLMNOPQ <br>is playing LIVE on Varesh!");
    EXPECT_TRUE(shown(tile->titleText));
    EXPECT_TRUE(on(tile->liveNowBadge));
    EXPECT_FALSE(on(tile->comingUp));

    tile->OnPageMessage("scheduled-username:Bo");
    EXPECT_EQ(tile->titleText->text(), "Bo <br>will be playing on Varesh!");
    EXPECT_FALSE(on(tile->liveNowBadge));
    EXPECT_TRUE(on(tile->comingUp));

    tile->OnPageMessage("none-username:");
    EXPECT_FALSE(shown(tile->titleText));
    EXPECT_FALSE(on(tile->liveNowBadge));
    EXPECT_TRUE(on(tile->titleLoading));

    tile->OnPageMessage("link:https://a.example");
    EXPECT_EQ(app.Logs().Count("OpenURL: https://dl.example/app"), 1);
    EXPECT_FALSE(app.Logs().Contains("OpenURL: https://a.example"));

    // No live lobby: the tile's press opens nothing.
    EXPECT_EQ(tile->ShowWebViewDialog(), nullptr);
}

TEST_F(CommunityTabTest, FullScreenStartSetsTheTabUpWhenThePageCloses) {
    view->PreInitialize(UIBase_Args{false, true});
    view->Initialize();
    auto* dialog = view->FullScreenDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Url(), "https://a.example/live");
    EXPECT_FALSE(dialog->loadingIcon->activeSelf()); // no fade-in
    EXPECT_FALSE(view->mbInit);
    EXPECT_TRUE(view->ItemButtons().empty());

    dialog->OnPageMessage("goto-back:");
    EXPECT_TRUE(view->mbInit);
    EXPECT_EQ(view->ItemButtons().size(), 2u);
    app.StepFrames(2);
    EXPECT_FALSE(view->FullScreenDialog());
}

TEST_F(CommunityTabTest, DialogLinksLeaveForTheAppOnly) {
    auto* dialog = LiveStreamDialog::Create();
    ASSERT_TRUE(dialog);
    int closed = 0;
    dialog->Execute("https://a.example/live", "Live", false, [&] { ++closed; });
    dialog->OnPageMessage("log:hi\x01there");
    EXPECT_TRUE(app.Logs().Contains("webView log: hithere"));
    dialog->OnPageMessage("link:https://a.example/elsewhere");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app.Logs().Count("OpenURL: https://dl.example/app"), 1);
    EXPECT_FALSE(app.Logs().Contains("OpenURL: https://a.example"));
}

TEST_F(CommunityTabTest, DialogRefusesPagesOfOtherHosts) {
    auto* dialog = LiveStreamDialog::Create();
    ASSERT_TRUE(dialog);
    dialog->Execute("https://evil.example/live", "Live", true, {});
    EXPECT_TRUE(dialog->Url().empty());
    // The back button is reachable by mouse and stands for the back key.
    ASSERT_TRUE(dialog->GetBackButton());
    dialog->GetBackButton()->onClick.Invoke();
    app.StepFrames(2);
}

} // namespace
