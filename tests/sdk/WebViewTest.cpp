#include "tests/engine/ui/CanvasFixture.h"

#include "engine/ui/Button.h"
#include "sdk/webview/RecordingWebView.h"
#include "sdk/webview/WebKitGtkWebView.h"
#include "sdk/webview/WebPolicy.h"
#include "sdk/webview/WebViewTapForwarder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Web::WebPolicy;

TEST(WebPolicyTest, OnlyHttpPagesOfAllowedHostsLoadAndNothingOpensAWindowOrADownload) {
    const std::vector<std::string> hosts{"a.example", "127.0.0.1"};
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"https://a.example/stream/live.html", true},
             {"http://A.Example:8080/x?y#z", true},
             {"http://127.0.0.1:41234/stream/live.html", true},
             {"https://b.example/", false},
             {"https://a.example.evil.example/", false},
             {"https://a.example@evil.example/", false},
             {"ftp://a.example/x", false},
             {"file:///etc/passwd", false},
             {"javascript:mireloPost('link:x')", false},
             {"data:text/html,<p>x</p>", false},
             {"about:blank", false},
             {"a.example/x", false},
             {"", false},
         }) {
        EXPECT_EQ(WebPolicy::IsAllowedPage(c.url, hosts), c.allowed) << c.url;
        EXPECT_EQ(WebPolicy::Permits(WebPolicy::Request::Navigation, c.url, hosts), c.allowed) << c.url;
        EXPECT_EQ(WebPolicy::AcceptsMessageFrom(c.url, hosts), c.allowed) << c.url;
        EXPECT_FALSE(WebPolicy::Permits(WebPolicy::Request::NewWindow, c.url, hosts)) << c.url;
        EXPECT_FALSE(WebPolicy::Permits(WebPolicy::Request::Download, c.url, hosts)) << c.url;
    }
    EXPECT_FALSE(WebPolicy::IsAllowedPage("https://a.example/", {}));
}

// Stands for a browser whose shown page may differ from the one asked for (a redirect).
class ShownPageWebView : public Web::RecordingWebView {
public:
    using RecordingWebView::RecordingWebView;
    void PostFrom(const std::string& message, const std::string& page) { DeliverMessage(message, page); }
};

TEST(WebViewTest, AMessageCountsOnlyWhileTheShownPageIsAllowed) {
    Testing::HeadlessApp app;
    ShownPageWebView page(Web::Presentation::FullScreen);
    page.SetAllowedHosts({"a.example"});
    std::vector<std::string> heard;
    page.SetMessageHandler([&](const std::string& message) { heard.push_back(message); });
    ASSERT_TRUE(page.Load("https://a.example/live"));
    page.PostFrom("goto-back:", "https://evil.example/landing");
    page.PostFrom("log:redirected", "https://a.example/live?next");
    EXPECT_EQ(heard, std::vector<std::string>{"log:redirected"});
}

// Headless runs and tests keep to the recording form and never open GTK, display or not.
TEST(WebViewTest, HeadlessTheFactoryMakesTheRecordingForm) {
    Testing::HeadlessApp app;
    for (auto presentation : {Web::Presentation::Embedded, Web::Presentation::FullScreen}) {
        auto page = Web::WebView::Create(presentation);
        EXPECT_NE(dynamic_cast<Web::RecordingWebView*>(page.get()), nullptr);
        EXPECT_EQ(page->GetPresentation(), presentation);
    }
    EXPECT_FALSE(Web::WebKitGtkWebView::Available());
}

class WebViewTapTest : public EngineUiTest::CanvasFixture {};

// While the page is shown the press is the page's (its overlay decides what a tap does); before,
// it reaches the button the image sits on.
TEST_F(WebViewTapTest, PressesGoToThePageFromItsTopLeftOnlyWhileEnabled) {
    auto& frame = ImageNode("Tile", nullptr, {800, 600}, {});
    int clicks = 0;
    frame.gameObject().AddComponent<Engine::Button>().onClick.AddListener([&] { ++clicks; });
    auto& image = ImageNode("WebView", &frame.gameObject(), {400, 200}, {});
    auto& forwarder = image.gameObject().AddComponent<Web::WebViewTapForwarder>();
    struct Press {
        Web::WebViewTapForwarder::Kind kind;
        float x, y;
    };
    std::vector<Press> presses;
    forwarder.SetSink([&](Web::WebViewTapForwarder::Kind kind, float x, float y) { presses.push_back({kind, x, y}); });

    forwarder.SetEnabled(false);
    eventSystem->SimulateClick(Engine::Vector2{540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(presses.empty());

    forwarder.SetEnabled(true);
    // The canvas counts upwards from the bottom: this point is a quarter in from the left and
    // a quarter down from the top of the image.
    eventSystem->SimulateClick(Engine::Vector2{540 - 100, 960 + 50});
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].kind, Web::WebViewTapForwarder::Kind::Down);
    EXPECT_EQ(presses[1].kind, Web::WebViewTapForwarder::Kind::Up);
    for (const Press& press : presses) {
        EXPECT_FLOAT_EQ(press.x, 0.25f);
        EXPECT_FLOAT_EQ(press.y, 0.25f);
    }
}

} // namespace
