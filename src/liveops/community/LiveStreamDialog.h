#pragma once
// The live stream's page full screen. The page talks to it through the web view's messages:
// "link:" leaves for the app-download link, "goto-back:" closes, "log:" is logged.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
} // namespace Engine

namespace Web {
class WebView;
}

namespace Talvorin {

class FadeTransition;

class LiveStreamDialog : public Engine::Cloneable<LiveStreamDialog, UIBase>, public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Community/LiveStreamDialog.prefab";
    static constexpr float fadeDuration = 0.15f;

    Engine::Ref<Engine::GameObject> content;
    Engine::Ref<Engine::Image> webViewImage;
    Engine::Ref<Engine::GameObject> loadingIcon;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<FadeTransition> fade;

    // A new dialog on the dialog layer; none when the template is missing.
    static LiveStreamDialog* Create();

    void Execute(const std::string& url, const std::string& title, bool skipFadeIn, std::function<void()> onClose);
    void OnPageMessage(std::string_view text);
    void Back();
    void Shutdown() override;
    Engine::Button* GetBackButton() override { return backButton.Get(); }
    const std::string& Url() const { return mUrl; }
    // The page's web view; none before Execute and after the close.
    Web::WebView* Page() const { return mWebView.get(); }

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ShowWebViewImage(bool on, std::function<void()> completion);
    void ShowWebViewImageImmediate(bool on);
    void LoadPage(const std::string& url);
    void ReleaseInput();
    using Step = std::function<void(LiveStreamDialog&)>;
    void FadeThen(Step atBlack, Step atEnd);

    std::shared_ptr<Web::WebView> mWebView; // a clone starts without one
    std::function<void()> mOnClose;
    int mInputToken = -1;
    std::string mUrl;
    bool mClosing = false;
};

} // namespace Talvorin
