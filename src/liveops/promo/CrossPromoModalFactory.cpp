/*
 * Shows a promotion dialog and, when its green button comes back, records one analytics event and
 * opens the promoted page. Create drives it: it awaits either the caller's show function or the
 * built-in Show, then turns the factory's keys into texts through GetText.
 */
#include "liveops/promo/CrossPromoModalFactory.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/localization/LocalizationManager.h"
#include "liveops/community/CommunityButton.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {
namespace {

Engine::Task<ModalButton> Show(std::shared_ptr<Engine::Sprite> sprite, const CrossPromoModalLocalizationKeys& keys) {
    ModalBuilder builder;
    builder.Title(keys.Title, DataBase::Common, true);
    // A null sprite just leaves the dialog without a picture.
    if (sprite)
        builder.DisplayImage(sprite, false);
    builder.Description(keys.Description, DataBase::Common)
        .GreenButton0(ButtonType::Default, keys.ButtonTitle)
        .AlternateCloseButton(true);
    co_return co_await builder.ModalTask();
}

} // namespace

std::string CrossPromoModalFactory::GetText(const std::string& key) {
    // With no localization manager the key itself is returned, so callers get a string either way.
    auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetTextOrDefault(key) : key;
}

Engine::Task<void> CrossPromoModalFactory::Create(std::shared_ptr<Engine::Sprite> sprite, ShowModal showModal) const {
    const ShowModal show = showModal ? showModal : ShowModal(&Show);
    const ModalButton pressed = co_await show(sprite, _keys);
    // Other results end here, with neither event nor page.
    if (pressed != ModalButton::GreenButton0)
        co_return;
    CustomAnalytic event("cross_promotion_event");
    event.AddAttribute("content_id", GetText(_keys.AnalyticsAppTitle));
    event.AddAttribute("reason", GetText(_keys.AnalyticsOnSuccess));
    AnalyticsSystem::RecordEvent(event);
    CommunityButton::OpenAddress(GetText(_keys.ExternalUrl));
}

} // namespace Talvorin
