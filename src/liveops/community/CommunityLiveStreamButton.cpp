/*
 * Runs the live-stream tile, from its embedded page preview to the full-screen dialog. Setup keeps
 * the item, creates a hidden web view and starts the load; the load handler then shows the page
 * and fades its image in. Messages from the page set the streamer's title and the badges. A press
 * hides the preview and opens the dialog, whose closing reloads the tile's page. mPageLoaded links
 * these steps: the loading icon goes away after a fade-in only while it is true.
 */
#include "liveops/community/CommunityLiveStreamButton.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/ServerNotificationLinkClick.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/community/CommunityEvent.h"
#include "liveops/community/LiveStreamDialog.h"
#include "liveops/community/PageImageFade.h"
#include "liveops/community/WebViewPageLoadScripts.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/streaming/LiveStreamPageMessages.h"
#include "liveops/streaming/VareshStreamService.h"
#include "sdk/webview/WebView.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

void Toggle(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

constexpr float kImageFadeDelaySeconds = 1.5f;

} // namespace

void CommunityLiveStreamButton::Awake() {
    if (buttonDownloadVaresh)
        buttonDownloadVaresh->onClick.AddListener(
            [] { CommunityButton::OpenAddress(LiveOpsSettings::Current().DownloadVareshApp); });
    if (ButtonScript)
        ButtonScript->onClick.AddListener([this] {
            UIHost::PlayButtonClick();
            // The alert goes away on any press, even when no stream is live and no dialog opens.
            Toggle(alertImage, false);
            ShowWebViewDialog();
        });
    if (webViewImage) {
        // Starts fully transparent, so nothing is drawn before the first fade-in.
        webViewImage->SetColor(Engine::Color(0, 0, 0, 0));
    }
    Reset(true);
}

// The press listener captures a raw this, so it must not outlive the tile.
void CommunityLiveStreamButton::OnDestroy() {
    for (auto* button : {&ButtonScript, &buttonDownloadVaresh})
        if (*button)
            (*button)->onClick.RemoveAllListeners();
}

// A null item is stored too, which leaves later presses without effect. A blank address still
// shows the message but creates no page.
void CommunityLiveStreamButton::Setup(std::shared_ptr<ICommunityItem> item) {
    mItem = std::move(item);
    if (!mItem)
        return;
    if (messageText && !mItem->Message.empty()) {
        messageText->SetText(mItem->Message);
        messageText->gameObject().SetActive(true);
    }
    if (IsBlank(mItem->Uri))
        return;
    Toggle(webViewLoading, true);
    ShowWebViewImage(false, {});
    // Must come before LoadPage, which uses mWebView unchecked and relies on the handlers being in
    // place already.
    PrepareWebView();
    LoadPage();
}

void CommunityLiveStreamButton::PrepareWebView() {
    mPageLoaded = false;
    mWebView = WebViewPageLoadScripts::CreateStreamPage(Web::Presentation::Embedded);
    mWebView->SetVisible(false);
    mWebView->SetImage(webViewImage);
    // The handlers hold a Ref instead of this and test it on each call, because the page may
    // report after the tile has been destroyed.
    Engine::Ref<CommunityLiveStreamButton> self(this);
    mWebView->SetMessageHandler([self](const std::string& message) {
        if (self)
            self->OnPageMessage(message);
    });
    // The image fades in over the page once it has come; the loading icon stays until then.
    mWebView->SetLoadHandler([self](bool loaded) {
        if (!self)
            return;
        if (!loaded) {
            Logger::LogError("CommunityLiveStreamButton: the stream page did not load");
            return;
        }
        if (self->mWebView)
            self->mWebView->SetVisible(true);
        // Set before ToggleWebView, whose completion reads it to decide whether the loading icon
        // may go.
        self->mPageLoaded = true;
        self->ToggleWebView(true);
    });
}

// When the load is refused at once, the loading icon is taken off here.
void CommunityLiveStreamButton::LoadPage() {
    if (!mWebView->Load(mItem->Uri))
        Toggle(webViewLoading, false);
}

void CommunityLiveStreamButton::ShowWebViewImage(bool on, std::function<void()> completion) {
    PageImageFade::Show(webViewImage, on, kImageFadeDelaySeconds, std::move(completion));
}

void CommunityLiveStreamButton::ToggleWebView(bool on) {
    Engine::Ref<CommunityLiveStreamButton> self(this);
    ShowWebViewImage(on, [self, on] {
        // The owning tab calls this with true right after set-up, when the page may still be
        // loading; the mPageLoaded test keeps the loading icon on in that case.
        if (on && self && self->mPageLoaded)
            Toggle(self->webViewLoading, false);
    });
    if (mWebView)
        mWebView->SetVisible(on);
}

// Clears the title and both badges only; the item, the message text and the web view are left as
// they are.
void CommunityLiveStreamButton::Reset(bool loadingIconOn) {
    Toggle(liveNowBadge, false);
    Toggle(comingUp, false);
    if (titleText)
        titleText->gameObject().SetActive(false);
    Toggle(titleLoading, loadingIconOn);
    Toggle(webViewLoading, loadingIconOn);
}

// With a title, exactly one badge shows: live now for an active stream, coming up for a scheduled
// one. Without a title both badges and the label are hidden and the title's loading icon returns.
void CommunityLiveStreamButton::SetActiveStreamStreamerName(std::string_view name, bool isActiveStream) {
    const auto title = LiveStreamPageMessages::StreamerTitle(name, isActiveStream);
    Toggle(titleLoading, !title);
    Toggle(liveNowBadge, title && isActiveStream);
    Toggle(comingUp, title && !isActiveStream);
    if (!titleText)
        return;
    if (title)
        titleText->SetText(*title);
    titleText->gameObject().SetActive(title.has_value());
}

void CommunityLiveStreamButton::OnPageMessage(std::string_view text) {
    using Kind = LiveStreamPageMessages::Kind;
    const auto message = LiveStreamPageMessages::Parse(text);
    switch (message.kind) {
    // The address opened comes from the settings, not from the page's message.
    case Kind::Link: CommunityButton::OpenAddress(LiveOpsSettings::Current().DownloadVareshApp); break;
    case Kind::GotoFullscreen: ShowWebViewDialog(); break;
    case Kind::ActiveUsername: SetActiveStreamStreamerName(message.argument, true); break;
    case Kind::ScheduledUsername: SetActiveStreamStreamerName(message.argument, false); break;
    case Kind::NoneUsername: SetActiveStreamStreamerName({}, false); break;
    default: break;
    }
}

// One press is recorded as two events, the community click and the general link click.
void CommunityLiveStreamButton::RecordEventAnalytics(const ICommunityItem& item) {
    CommunityEvent click(CommunityEvent::EventType::Click, kContentId, item);
    AnalyticsSystem::RecordEvent(click);
    ServerNotificationLinkClick link(kContentId, 0, item.Uri, item.Title, "com_live_stream_watch");
    AnalyticsSystem::RecordEvent(link);
}

LiveStreamDialog* CommunityLiveStreamButton::ShowWebViewDialog() {
    if (!mItem || !VareshStreamService::GetCurrentLobbyManager().IsActiveStreamExist())
        return nullptr;
    // Recorded before the address check, so a press on a live item counts even if it has no
    // address to open.
    RecordEventAnalytics(*mItem);
    if (IsBlank(mItem->Uri))
        return nullptr;
    auto* dialog = LiveStreamDialog::Create();
    if (!dialog) {
        Logger::LogError("CommunityLiveStreamButton: no live-stream dialog template");
        return nullptr;
    }
    // The preview is hidden only once a dialog exists, so a failed creation leaves the tile as it
    // was.
    ShowWebViewImage(false, {});
    if (mWebView)
        mWebView->SetVisible(false);
    Toggle(webView, false);
    dialog->Execute(mItem->Uri, mItem->Title, false, [tile = Engine::Ref<CommunityLiveStreamButton>(this)] {
        if (!tile)
            return;
        Toggle(tile->webViewLoading, true);
        Toggle(tile->webView, true);
        // Cleared before the reload, so a fade that completes in the meantime cannot take the
        // loading icon off early.
        tile->mPageLoaded = false;
        // The reload's end fades the image in and hides the loading icon.
        if (tile->mWebView)
            tile->mWebView->Reload();
    });
    return dialog;
}

// The item and the web view are held by shared_ptr and are not visited.
void CommunityLiveStreamButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(ButtonScript, buttonDownloadVaresh, titleText, messageText, liveNowBadge, comingUp, alertImage,
                  titleLoading, webViewLoading, webView, webViewImage);
}

} // namespace Talvorin
