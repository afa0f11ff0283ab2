#pragma once
// The community tab's live-stream tile: a small preview of the stream page whose watcher
// names the streamer; a press opens the page full screen while a stream is live.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "liveops/community/ICommunityItem.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Web {
class WebView;
}

namespace Talvorin {

class LiveStreamDialog;

class CommunityLiveStreamButton : public Engine::Cloneable<CommunityLiveStreamButton> {
public:
    static constexpr const char* kContentId = "CommunityLiveStream";

    Engine::Ref<Engine::Button> ButtonScript;
    Engine::Ref<Engine::Button> buttonDownloadVaresh;
    Engine::Ref<Engine::TextLabel> titleText;
    Engine::Ref<Engine::TextLabel> messageText;
    Engine::Ref<Engine::GameObject> liveNowBadge;
    Engine::Ref<Engine::GameObject> comingUp;
    Engine::Ref<Engine::GameObject> alertImage;
    Engine::Ref<Engine::GameObject> titleLoading;
    Engine::Ref<Engine::GameObject> webViewLoading;
    Engine::Ref<Engine::GameObject> webView;
    Engine::Ref<Engine::Image> webViewImage;

    void Setup(std::shared_ptr<ICommunityItem> item);
    void Reset(bool loadingIconOn);
    void SetActiveStreamStreamerName(std::string_view name, bool isActiveStream);
    void OnPageMessage(std::string_view text);
    // Fades the page's image and shows or hides the page with it.
    void ToggleWebView(bool on);
    void ShowWebViewImage(bool on, std::function<void()> completion);
    // Opens the page full screen; nothing without an item or a live lobby.
    LiveStreamDialog* ShowWebViewDialog();
    static void RecordEventAnalytics(const ICommunityItem& item);
    const std::shared_ptr<ICommunityItem>& Item() const { return mItem; }
    // The tile's page; none before a set-up with an address.
    Web::WebView* Page() const { return mWebView.get(); }

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void PrepareWebView();
    void LoadPage();

    std::shared_ptr<ICommunityItem> mItem;
    std::shared_ptr<Web::WebView> mWebView; // a clone starts without one
    bool mPageLoaded = false;
};

} // namespace Talvorin
