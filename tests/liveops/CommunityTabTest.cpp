/*
 * Drives the community tab, its live-stream tile, the full-screen stream dialog and the web views
 * beneath them in a headless app. The tests play the part of the web page: they post messages such
 * as "goto-back:" into a recording web view, then read the outcome from its loads and scripts,
 * from widget state and from the app's log. Settings and the community record are static, so they
 * are put in place before the view is instantiated, and PreInitialize comes before Initialize.
 * Fades and polls need frames, so results that take time are awaited with RunUntil.
 */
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
#include "liveops/streaming/VareshStreamService.h"
#include "sdk/webview/DesktopBrowserWebView.h"
#include "sdk/webview/RecordingWebView.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/liveops/LiveOpsTestServer.h"
#include "ui/CouponDialog.h"
#include "ui/SFXManager.h"
#include "ui/UITemplates.h"

using namespace Talvorin;

namespace {

// The type 3 item feeds the tile and the full-screen dialog. The other two become ordinary item
// buttons, which is why the tests expect ItemButtons() to hold 2.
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
        // This is the address the tests expect to see opened when a page sends "link:", whatever
        // address the message itself carries.
        settings.DownloadVareshApp = "https://dl.example/app";
        // Web views load only pages of these hosts, so the record's a.example addresses pass and
        // evil.example is refused.
        settings.webViewHosts = {"a.example"};
        LiveOpsSettings::SetCurrent(settings);
        // Registration has to come before the Instantiate call below, which looks the view's
        // template up by path.
        CommunityTemplates::RegisterAll();
        CommunityInfo::Set(std::make_shared<CommunityData>(*CommunityData::Parse(kRecord)));
        view = Engine::Templates::Instantiate(CommunityMainView::kTemplatePath)->GetComponent<CommunityMainView>();
    }
    // The record is static and would otherwise stay current for the next test. The destructor body
    // runs before the members are destroyed, so the app still exists here.
    ~CommunityTabTest() override { CommunityInfo::Set(nullptr); }

    // As a member, the app is constructed before the constructor body runs, so templates and
    // objects are created with it already up.
    Testing::HeadlessApp app;
    CommunityMainView* view = nullptr;
};

// Gives null for a null page as well as for another kind of web view; ASSERT_TRUE(page) catches
// both.
Web::RecordingWebView* Recording(Web::WebView* page) { return dynamic_cast<Web::RecordingWebView*>(page); }

// No real alpha is -1, so a missing image fails a comparison with 0 as well as one with 1.
float Alpha(const Engine::Ref<Engine::Image>& image) { return image ? image->color().a : -1.0f; }

TEST_F(CommunityTabTest, TileFollowsThePageWatcher) {
    view->PreInitialize(std::nullopt);
    view->Initialize();
    auto* tile = view->LiveStreamButton();
    ASSERT_TRUE(tile);
    // Three items in the record less the live one, which went to the tile, leaves two.
    ASSERT_EQ(view->ItemButtons().size(), 2u);
    // This one takes a component and asks its game object, while the next takes the game object
    // itself. Both answer false for a null reference, so an EXPECT_TRUE also proves that the
    // widget exists.
    const auto shown = [](const auto& ref) { return ref && ref->gameObject().activeSelf(); };
    const auto on = [](const Engine::Ref<Engine::GameObject>& ref) { return ref && ref->activeSelf(); };

    // The page loads with the overlay, the watcher and the no-scroll script, in that order;
    // its image fades in over it and the loading icon goes when the fade ends.
    auto* page = Recording(tile->Page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Loads(), std::vector<std::string>{"https://a.example/live"});
    ASSERT_EQ(page->Scripts().size(), 3u);
    // Each script is recognised by a piece of its text. The first two pieces are message prefixes,
    // the same ones the tests post by hand to imitate the page.
    EXPECT_NE(page->Scripts()[0].find("goto-fullscreen-stream:"), std::string::npos);
    EXPECT_NE(page->Scripts()[1].find("active-username:"), std::string::npos);
    EXPECT_NE(page->Scripts()[2].find("overflow = 'hidden'"), std::string::npos);
    EXPECT_FALSE(page->DefaultBackground());
    EXPECT_TRUE(on(tile->webViewLoading));
    app.StepFrames(60);
    EXPECT_EQ(Alpha(tile->webViewImage), 0.0f); // still in its 1.5 s delay
    // The icon goes when the fade ends, so the alpha can be compared with exactly 1 right after
    // this wait.
    EXPECT_TRUE(app.RunUntil([&] { return !on(tile->webViewLoading); }));
    EXPECT_EQ(Alpha(tile->webViewImage), 1.0f);
    EXPECT_TRUE(page->Visible());

    // The 17-character name must reach the title whole, with the space and <br> after it.
    page->PostMessage("active-username:ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(tile->titleText->text(), "ABCDEFGHIJKLMNOPQ <br>is playing LIVE on Varesh!");
    EXPECT_TRUE(shown(tile->titleText));
    EXPECT_TRUE(on(tile->liveNowBadge));
    EXPECT_FALSE(on(tile->comingUp));

    // A scheduled name swaps the two badges as well as the wording, so nothing of the live state
    // may linger.
    page->PostMessage("scheduled-username:Bo");
    EXPECT_EQ(tile->titleText->text(), "Bo <br>will be playing on Varesh!");
    EXPECT_FALSE(on(tile->liveNowBadge));
    EXPECT_TRUE(on(tile->comingUp));

    // With nobody to name, the title is hidden and its loading sign takes its place.
    page->PostMessage("none-username:");
    EXPECT_FALSE(shown(tile->titleText));
    EXPECT_FALSE(on(tile->liveNowBadge));
    EXPECT_TRUE(on(tile->titleLoading));

    page->PostMessage("link:https://a.example");
    EXPECT_EQ(app.Logs().Count("OpenURL: https://dl.example/app"), 1);
    EXPECT_FALSE(app.Logs().Contains("OpenURL: https://a.example"));

    // No live lobby: the tile's press opens nothing.
    EXPECT_EQ(tile->ShowWebViewDialog(), nullptr);
}

// With these arguments the view opens straight into the dialog and puts off its own setup: mbInit
// stays false and there are no item buttons until the page is closed.
TEST_F(CommunityTabTest, FullScreenStartSetsTheTabUpWhenThePageCloses) {
    view->PreInitialize(UIBase_Args{false, true});
    view->Initialize();
    auto* dialog = view->FullScreenDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Url(), "https://a.example/live");
    EXPECT_FALSE(dialog->loadingIcon->activeSelf()); // no fade-in
    EXPECT_EQ(Alpha(dialog->webViewImage), 1.0f);
    EXPECT_FALSE(view->mbInit);
    EXPECT_TRUE(view->ItemButtons().empty());
    auto* page = Recording(dialog->Page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Loads(), std::vector<std::string>{"https://a.example/live"});
    ASSERT_EQ(page->Scripts().size(), 3u);
    EXPECT_NE(page->Scripts()[0].find("backToMainMenu"), std::string::npos);
    EXPECT_NE(page->Scripts()[2].find("StreamHeader_container_"), std::string::npos);

    // No frame is stepped between the two posts, so the second one arrives while the dialog is
    // still closing.
    page->PostMessage("goto-back:");
    // A second message during the closing fade finds no dialog to act on.
    page->PostMessage("goto-back:");
    // The tab's setup and the dialog's removal are awaited separately, so the test does not
    // require them to fall in the same frame.
    EXPECT_TRUE(app.RunUntil([&] { return view->mbInit; }));
    EXPECT_EQ(view->ItemButtons().size(), 2u);
    EXPECT_TRUE(app.RunUntil([&] { return !view->FullScreenDialog(); }));
}

TEST_F(CommunityTabTest, DialogLinksLeaveForTheAppOnly) {
    int musicStops = 0;
    SFXManager::Playback playback;
    // Stands in for real playback and counts the stops that reach it through SFXManager.
    playback.stopMusic = [&] { ++musicStops; };
    SFXManager::SetPlayback(playback);
    Engine::GameObject::Create("SFXManager")->AddComponent<SFXManager>();
    auto* dialog = LiveStreamDialog::Create();
    ASSERT_TRUE(dialog);
    int closed = 0;
    // False as the third argument gives the start with a fade-in. The callback counts closings, so
    // a second call would show up as 2.
    dialog->Execute("https://a.example/live", "Live", false, [&] { ++closed; });
    EXPECT_EQ(musicStops, 1); // the stream brings its own sound
    // The fade-in: the loading icon at full black, the page's image 2 s after, then no icon.
    EXPECT_TRUE(app.RunUntil([&] { return dialog->loadingIcon->activeSelf(); }));
    // The icon was seen on first, so its absence now means the fade has ended and not that it has
    // yet to begin.
    EXPECT_TRUE(app.RunUntil([&] { return !dialog->loadingIcon->activeSelf(); }));
    EXPECT_EQ(Alpha(dialog->webViewImage), 1.0f);
    auto* page = Recording(dialog->Page());
    ASSERT_TRUE(page);
    // The escape ends at \x01 because "t" is no hex digit. The control character is dropped on the
    // way to the log, leaving "hithere".
    page->PostMessage("log:hi\x01there");
    EXPECT_TRUE(app.Logs().Contains("webView log: hithere"));
    page->PostMessage("link:https://a.example/elsewhere");
    // A link also closes the dialog, so the callback has to run besides the app's address being
    // opened.
    EXPECT_TRUE(app.RunUntil([&] { return closed == 1; }));
    EXPECT_EQ(app.Logs().Count("OpenURL: https://dl.example/app"), 1);
    EXPECT_FALSE(app.Logs().Contains("OpenURL: https://a.example"));
}

TEST_F(CommunityTabTest, DialogRefusesPagesOfOtherHosts) {
    auto* dialog = LiveStreamDialog::Create();
    ASSERT_TRUE(dialog);
    // The host is not in webViewHosts, so the dialog keeps no address and creates no page.
    dialog->Execute("https://evil.example/live", "Live", true, {});
    EXPECT_TRUE(dialog->Url().empty());
    EXPECT_FALSE(dialog->Page());
    // The back button is reachable by mouse and stands for the back key.
    ASSERT_TRUE(dialog->GetBackButton());
    // There is neither a page nor a close callback here, and the press has to cope with both being
    // empty. The frames after it let whatever it started run before teardown.
    dialog->GetBackButton()->onClick.Invoke();
    app.StepFrames(2);
}

// The coupon dialog is drawn under the web views: they hide while it is open.
TEST_F(CommunityTabTest, RedeemOpensTheCouponDialogOverAHiddenPage) {
    UITemplates::RegisterSettingsDialog();
    view->PreInitialize(std::nullopt);
    view->Initialize();
    auto* page = Recording(view->LiveStreamButton()->Page());
    ASSERT_TRUE(page);
    // The page must have been visible once, or the hidden state checked below could be the one it
    // started in.
    ASSERT_TRUE(app.RunUntil([&] { return page->Visible(); }));
    view->redeemButton->onClick.Invoke();
    auto* dialog = Engine::GameObject::FindObjectOfType<CouponDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(page->Visible());
    // The page must be back as soon as the call returns; no frame is stepped in between.
    dialog->cbCancel();
    EXPECT_TRUE(page->Visible());
}

TEST(WebViewTest, LoadsAndListensToAllowedPagesOnly) {
    Testing::HeadlessApp app;
    Web::RecordingWebView page(Web::Presentation::Embedded);
    // The capital A differs from the address loaded below, so hosts have to match without regard
    // to case.
    page.SetAllowedHosts({"A.example"});
    std::vector<std::string> heard;
    page.SetMessageHandler([&](const std::string& message) { heard.push_back(message); });
    // Nothing is loaded yet, so this message must not reach the handler; heard ends up with
    // "goto-back:" alone.
    page.PostMessage("before any page");
    // An allowed host is not enough: the ftp address names a.example and is still refused, as is
    // the one without a scheme.
    for (const char* refused : {"https://evil.example/x", "file:///etc/passwd", "javascript:alert(1)", "a.example/x",
                                "ftp://a.example/x", ""})
        EXPECT_FALSE(page.Load(refused)) << refused;
    EXPECT_TRUE(page.Loads().empty());
    EXPECT_TRUE(app.Logs().Contains("WebView: not loading 'https://evil.example/x'"));
    EXPECT_TRUE(page.Load("https://a.example/live"));
    // A reload is recorded as another load of the same address, hence two equal entries below.
    page.Reload();
    page.PostMessage("goto-back:");
    EXPECT_EQ(page.Loads(), (std::vector<std::string>{"https://a.example/live", "https://a.example/live"}));
    EXPECT_EQ(heard, std::vector<std::string>{"goto-back:"});
}

// Without an embedded browser the full-screen page goes to the desktop's browser, once; the
// tile's page never does.
TEST(WebViewTest, TheDesktopFormOpensOnlyTheFullScreenPageInTheBrowser) {
    Testing::HeadlessApp app;
    Web::DesktopBrowserWebView full(Web::Presentation::FullScreen), tile(Web::Presentation::Embedded);
    for (auto* page : {&full, &tile}) {
        page->SetAllowedHosts({"a.example"});
        EXPECT_FALSE(page->Load("https://b.example/live"));
    }
    EXPECT_TRUE(full.Load("https://a.example/live"));
    // The reload must not open a second browser window, so the count below stays at 1.
    full.Reload();
    // True means the address was accepted, not that anything opened: the embedded form logs no
    // OpenURL for it.
    EXPECT_TRUE(tile.Load("https://a.example/tile"));
    EXPECT_EQ(app.Logs().Count("OpenURL: https://a.example/live"), 1);
    EXPECT_FALSE(app.Logs().Contains("OpenURL: https://a.example/tile"));
    EXPECT_FALSE(app.Logs().Contains("OpenURL: https://b.example"));
}

// The tile's press opens the page full screen while a stream is live, and its own page
// reloads behind it when the dialog closes.
TEST(CommunityTileTest, PressOpensThePageFullScreenAndTheTileReloadsAfter) {
    Testing::HeadlessApp app;
    LiveOpsTest::TestServer server;
    // One started lobby is what makes IsActiveStreamExist() true; without it the tile's press
    // opens nothing.
    const nlohmann::json live = {
        {"lobbies",
         {{{"sessionId", 7}, {"started", true}, {"startDate", "2024-03-01T17:00:00Z"}, {"username", "Ana"}}}},
        {"scheduledStreams", nlohmann::json::array()},
        {"roomCap", 4}};
    server.Seed({{"lobby", live}, {"lobbyAuthMessage", "user exists"}});
    const std::string pageUrl = server.server().BaseUrl() + "/stream/live.html";
    CommunityTemplates::RegisterAll();
    // The record is built here because the live item's address depends on the test server's base
    // address.
    CommunityInfo::Set(std::make_shared<CommunityData>(*CommunityData::Parse(
        nlohmann::json({{"comItems", {{{"type", 3}, {"title", "Live"}, {"uri", pageUrl}}}}}).dump())));
    VareshStreamService::StartGetLobbiesInterval();
    ASSERT_TRUE(LiveOpsTest::RunAnswered(
        app, [] { return VareshStreamService::GetCurrentLobbyManager().IsActiveStreamExist(); }, 600));
    // Polling stops once the lobby has arrived, so the answer stays the same for the rest of the
    // test.
    VareshStreamService::StopGetLobbiesPeriodic();

    auto* view = Engine::Templates::Instantiate(CommunityMainView::kTemplatePath)->GetComponent<CommunityMainView>();
    view->PreInitialize(std::nullopt);
    view->Initialize();
    auto* tile = view->LiveStreamButton();
    ASSERT_TRUE(tile);
    auto* tilePage = Recording(tile->Page());
    ASSERT_TRUE(tilePage);
    // The first load's fade has to be over, so that the wait for the icon near the end concerns
    // the reload.
    ASSERT_TRUE(app.RunUntil([&] { return !tile->webViewLoading->activeSelf(); }));

    // Now that a stream is live, the message opens the dialog, and the tile's page and its holder
    // are hidden at once.
    tilePage->PostMessage("goto-fullscreen-stream:");
    EXPECT_FALSE(tilePage->Visible());
    EXPECT_FALSE(tile->webView->activeSelf());
    auto* dialog = Engine::GameObject::FindObjectOfType<LiveStreamDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Url(), pageUrl);

    Recording(dialog->Page())->PostMessage("goto-back:");
    ASSERT_TRUE(app.RunUntil([&] { return !Engine::GameObject::FindObjectOfType<LiveStreamDialog>(); }));
    // The first entry is the tile's own load, the second the reload made when the dialog closed.
    EXPECT_EQ(tilePage->Loads(), (std::vector<std::string>{pageUrl, pageUrl}));
    EXPECT_TRUE(tile->webView->activeSelf());
    EXPECT_TRUE(app.RunUntil([&] { return !tile->webViewLoading->activeSelf(); }));
    EXPECT_TRUE(tilePage->Visible());
    CommunityInfo::Set(nullptr);
}

} // namespace
