/*
 * Handles a press on a community item from sound to opened address. OnClicked records the click,
 * then takes one of two paths: an item without a popup opens its address at once, while one with a
 * popup waits for BuildPopup, or the caller's replacement, and goes on just for the purple button.
 * Both paths record the link click before OpenAddress, which checks the address.
 */
#include "liveops/community/CommunityButton.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/ServerNotificationLinkClick.h"
#include "engine/io/Device.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityEvent.h"
#include "liveops/news/ButtonFactory.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {

void CommunityButton::OpenAddress(const std::string& address) {
    if (!ButtonFactory::IsOpenableUrl(address)) {
        Logger::LogError("Community: not opening '" + address + "' (absolute http(s) addresses only)");
        return;
    }
    Engine::Device::OpenURL(address);
}

Engine::Task<void> CommunityButton::OnClicked(std::shared_ptr<ICommunityItem> item, Kind kind, RunPopup runPopup) {
    // The tab's item buttons carry no attention marker of their own.
    UIHost::PlayButtonClick();
    CommunityEvent click(CommunityEvent::EventType::Click, ContentId(kind), *item);
    AnalyticsSystem::RecordEvent(click);
    if (!item->HasPopup()) {
        // The suffix tells the paths apart: "com_games_direct" here, "com_games_popup" after a
        // popup.
        ServerNotificationLinkClick link(ContentId(kind), 0, item->Uri, item->Title,
                                         std::string(AnalyticsContext(kind)) + "_direct");
        AnalyticsSystem::RecordEvent(link);
        OpenAddress(item->Uri);
        co_return;
    }
    CommunityEvent opened(CommunityEvent::EventType::PopupOpened, ContentId(kind), *item);
    AnalyticsSystem::RecordEvent(opened);
    // The function is chosen first: a conditional of two tasks inside co_await is miscompiled.
    const RunPopup run = runPopup ? runPopup : RunPopup(&CommunityButton::BuildPopup);
    const ModalButton pressed = co_await run(item, kind);
    // Closing the popup in another way ends here with no link click recorded and no address
    // opened.
    if (pressed != ModalButton::PurpleButton0)
        co_return;
    ServerNotificationLinkClick link(ContentId(kind), 0, item->Uri, item->Title,
                                     std::string(AnalyticsContext(kind)) + "_popup");
    AnalyticsSystem::RecordEvent(link);
    OpenAddress(item->Uri);
}

Engine::Task<ModalButton> CommunityButton::BuildPopup(std::shared_ptr<ICommunityItem> item, Kind kind) {
    // The item must have a popup, as OnClicked has checked; item is held by value, so it stays
    // alive across the waits below.
    const auto& popup = *item->Popup;
    ModalBuilder builder;
    builder.TitleUnlocalized(popup.Title).DescriptionUnlocalized(popup.Body.value_or(""));
    // With no image the popup is still shown, just without a picture.
    if (auto sprite = co_await popup.GetImage()) {
        if (kind == Kind::Stream)
            builder.DisplayImage(sprite, std::optional<float>(375.0f));
        else
            builder.DisplayImage(sprite, false);
    }
    builder.PurpleButton0Unlocalized(popup.ButtonText, true);
    if (kind == Kind::Stream)
        builder.AlternateCloseButton(true);
    co_return co_await builder.ModalTask();
}

} // namespace Talvorin
