#include "liveops/community/LiveStreamDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/streaming/LiveStreamPageMessages.h"
#include "ui/UIHost.h"

namespace Talvorin {

LiveStreamDialog* LiveStreamDialog::Create() {
    auto* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    if (!object)
        return nullptr;
    object->SetAsLastSibling();
    return object->GetComponent<LiveStreamDialog>();
}

void LiveStreamDialog::Awake() {
    if (backButton)
        backButton->onClick.AddListener([this] { Back(); });
}

void LiveStreamDialog::Execute(const std::string& url, const std::string& title, bool skipFadeIn,
                               std::function<void()> onClose) {
    (void)title; // the page shows its own title
    if (content)
        content->SetActive(true);
    // PENDING(webview): the fade-in over the page and the loading icon follow the web view's load.
    if (loadingIcon)
        loadingIcon->SetActive(!skipFadeIn);
    if (webViewImage)
        webViewImage->SetColor(Engine::Color(1, 1, 1, 1));
    if (mbInit)
        return;
    Initialize();
    mbInit = true;
    mOnClose = std::move(onClose);
    mUrl = LiveStreamPageMessages::IsAllowedPage(url) ? url : std::string();
    if (mUrl.empty())
        Logger::LogError("LiveStreamDialog: not loading '" + url + "' (allowed http(s) hosts only)");
    else
        Logger::Log("LiveStreamDialog: load " + mUrl);
}

void LiveStreamDialog::OnPageMessage(std::string_view text) {
    using Kind = LiveStreamPageMessages::Kind;
    const auto message = LiveStreamPageMessages::Parse(text);
    switch (message.kind) {
    case Kind::Link:
        // Every link on the page leads to the app, never to its own address.
        Shutdown();
        CommunityButton::OpenAddress(LiveOpsSettings::Current().DownloadVareshApp);
        break;
    case Kind::Log: Logger::Log("webView log: " + LiveStreamPageMessages::LogText(message.argument)); break;
    case Kind::GotoBack: Back(); break;
    default: break;
    }
}

void LiveStreamDialog::Back() {
    UIHost::PlayButtonClick();
    Shutdown();
}

void LiveStreamDialog::Shutdown() {
    if (mClosing)
        return;
    mClosing = true;
    if (webViewImage)
        webViewImage->SetColor(Engine::Color(1, 1, 1, 0));
    if (auto onClose = std::move(mOnClose))
        onClose();
    if (content)
        content->SetActive(false);
    UIBase::Shutdown();
    mbInit = false;
    Engine::Object::Destroy(&gameObject());
}

void LiveStreamDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(content, webViewImage, loadingIcon, backButton);
}

} // namespace Talvorin
