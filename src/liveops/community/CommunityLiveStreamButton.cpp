#include "liveops/community/CommunityLiveStreamButton.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/ServerNotificationLinkClick.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/community/CommunityEvent.h"
#include "liveops/community/LiveStreamDialog.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/streaming/LiveStreamPageMessages.h"
#include "liveops/streaming/VareshStreamService.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

void Toggle(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

void CommunityLiveStreamButton::Awake() {
    if (buttonDownloadVaresh)
        buttonDownloadVaresh->onClick.AddListener(
            [] { CommunityButton::OpenAddress(LiveOpsSettings::Current().DownloadVareshApp); });
    if (ButtonScript)
        ButtonScript->onClick.AddListener([this] {
            UIHost::PlayButtonClick();
            Toggle(alertImage, false);
            ShowWebViewDialog();
        });
    Reset(true);
}

void CommunityLiveStreamButton::OnDestroy() {
    for (auto* button : {&ButtonScript, &buttonDownloadVaresh})
        if (*button)
            (*button)->onClick.RemoveAllListeners();
}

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
    // PENDING(webview): the tile's page loads here with its overlay, watcher and no-scroll scripts.
    Toggle(webViewLoading, true);
}

void CommunityLiveStreamButton::Reset(bool loadingIconOn) {
    Toggle(liveNowBadge, false);
    Toggle(comingUp, false);
    if (titleText)
        titleText->gameObject().SetActive(false);
    Toggle(titleLoading, loadingIconOn);
    Toggle(webViewLoading, loadingIconOn);
}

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
    case Kind::Link: CommunityButton::OpenAddress(LiveOpsSettings::Current().DownloadVareshApp); break;
    case Kind::GotoFullscreen: ShowWebViewDialog(); break;
    case Kind::ActiveUsername: SetActiveStreamStreamerName(message.argument, true); break;
    case Kind::ScheduledUsername: SetActiveStreamStreamerName(message.argument, false); break;
    case Kind::NoneUsername: SetActiveStreamStreamerName({}, false); break;
    default: break;
    }
}

void CommunityLiveStreamButton::RecordEventAnalytics(const ICommunityItem& item) {
    CommunityEvent click(CommunityEvent::EventType::Click, kContentId, item);
    AnalyticsSystem::RecordEvent(click);
    ServerNotificationLinkClick link(kContentId, 0, item.Uri, item.Title, "com_live_stream_watch");
    AnalyticsSystem::RecordEvent(link);
}

LiveStreamDialog* CommunityLiveStreamButton::ShowWebViewDialog() {
    if (!mItem || !VareshStreamService::GetCurrentLobbyManager().IsActiveStreamExist())
        return nullptr;
    RecordEventAnalytics(*mItem);
    if (IsBlank(mItem->Uri))
        return nullptr;
    auto* dialog = LiveStreamDialog::Create();
    if (!dialog) {
        Logger::LogError("CommunityLiveStreamButton: no live-stream dialog template");
        return nullptr;
    }
    Toggle(webView, false);
    dialog->Execute(mItem->Uri, mItem->Title, false, [tile = Engine::Ref<CommunityLiveStreamButton>(this)] {
        if (!tile)
            return;
        // PENDING(webview): the tile's page reloads here.
        Toggle(tile->webView, true);
        Toggle(tile->webViewLoading, false);
    });
    return dialog;
}

void CommunityLiveStreamButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(ButtonScript, buttonDownloadVaresh, titleText, messageText, liveNowBadge, comingUp, alertImage,
                  titleLoading, webViewLoading, webView);
}

} // namespace Talvorin
