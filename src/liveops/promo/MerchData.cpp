/*
 * Turns the "merch_info" title-data text into a held record, picks the promo to show from it and
 * runs the menu button's dialog. Current re-parses when the text differs from the one last tried,
 * GetItem chooses by server time, and both ShowsAlert and OnPressed go through these two. The
 * record and its source text are shared statics that a registered reset clears together.
 */
#include "liveops/promo/MerchData.h"

#include <nlohmann/json.hpp>

#include "account/TitleData.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/ServerNotificationLinkClick.h"
#include "core/analytics/VisitedEvent.h"
#include "core/seams/ServerTimeSource.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/media/Assets.h"
#include "ui/MessageBox.h"
#include "ui/ModalBuilder.h"
#include "ui/ModalDialog.h"

namespace Talvorin {
namespace {

using Json = nlohmann::json;

std::optional<Runtime::DateTime> ReadDate(const std::string& text, const char* what) {
    Runtime::DateTime value;
    // A date that does not parse becomes no date, which CanShow treats as no limit on that side.
    if (Runtime::DateTime::TryParse(text, value, Runtime::DateTimeStyles::RoundtripKind))
        return value;
    Logger::Log(std::string(what) + text);
    return std::nullopt;
}

MerchItem ReadItem(const Json& j) {
    MerchItem item;
    // Missing members take the defaults given here, but a member of the wrong kind, null included,
    // throws; Parse catches that and rejects the whole record, not just this item.
    item.title = j.value("title", std::string());
    item.message = j.value("message", std::string());
    item.uri = j.value("uri", std::string());
    item.image_path = j.value("image_path", std::string());
    item.start_date = j.value("start_date", std::string());
    item.end_date = j.value("end_date", std::string());
    item.button_text = j.value("button_text", std::string());
    item.use_alert = j.value("use_alert", false);
    item.dtStartDate = ReadDate(item.start_date, "Cannot parse start date string: ");
    item.dtEndDate = ReadDate(item.end_date, "Cannot parse end date string: ");
    return item;
}

// The record text the held record was read from.
std::optional<std::string>& LastText() {
    static std::optional<std::string> text;
    return text;
}

std::shared_ptr<const MerchData>& Held() {
    static std::shared_ptr<const MerchData> held = [] {
        // The callback calls Held() itself, so it may run only after this initializer has
        // finished. It clears the text too: otherwise Current would take the same text as already
        // read and leave the record empty.
        Engine::ResetRegistry::Register("Talvorin.MerchData", [] {
            Held().reset();
            LastText().reset();
        });
        return std::shared_ptr<const MerchData>();
    }();
    return held;
}

} // namespace

bool MerchItem::CanShow(const Runtime::DateTime& serverTime) const {
    // The end is exclusive and the start inclusive: a promo from 10:00 to 12:00 shows at 10:00 and
    // no longer at 12:00.
    if (dtEndDate && *dtEndDate <= serverTime)
        return false;
    return !(dtStartDate && serverTime < *dtStartDate);
}

std::optional<MerchData> MerchData::Parse(std::string_view text) {
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // object test below and takes the same logged path as a wrong shape.
    const Json root = Json::parse(text, nullptr, false);
    try {
        if (!root.is_object())
            throw std::runtime_error("not a JSON object");
        MerchData data;
        data.version = root.value("version", 1);
        // An absent or null list means no promos, while another kind makes get_ref throw and
        // rejects the record.
        if (const auto it = root.find("merchItems"); it != root.end() && !it->is_null())
            for (const auto& item : it->get_ref<const Json::array_t&>())
                data.merchItems.push_back(ReadItem(item));
        // Unlike the list, a fallback that is not an object is ignored.
        if (const auto it = root.find("fallbackItem"); it != root.end() && it->is_object())
            data.fallbackItem = ReadItem(*it);
        return data;
    } catch (const std::exception& e) {
        Logger::LogError(std::string("merch_info is not a promo record: ") + e.what());
        return std::nullopt;
    }
}

std::optional<MerchItem> MerchData::GetItem() const {
    // List order is the priority: with the first promo ended and the second and third live, the
    // second wins. The fallback is returned without a date check.
    for (const auto& item : merchItems)
        if (item.CanShow(ServerTimeSource::Clock()->GetCurrentServerTime()))
            return item;
    return fallbackItem;
}

std::shared_ptr<const MerchData> MerchData::Current() {
    // The title data's record, read again only when the login brought a different text.
    auto& lastText = LastText();
    if (const auto text = TitleData::RecordText(TitleData::MERCH_INFO_KEY); text && text != lastText) {
        // The text is remembered before parsing, so a broken one is logged once and not retried on
        // each call; the previous record then stays held.
        lastText = text;
        if (auto data = Parse(*text))
            Held() = std::make_shared<MerchData>(std::move(*data));
    }
    return Held();
}
// LastText is left alone, so a title-data text not yet read still replaces this record at the next
// Current().
void MerchData::SetCurrent(std::shared_ptr<const MerchData> data) { Held() = std::move(data); }

bool MerchPromoButton::ShowsAlert() {
    const auto data = MerchData::Current();
    const auto item = data ? data->GetItem() : std::nullopt;
    return item && item->use_alert;
}

Engine::Task<void> MerchPromoButton::OnPressed(ShowModal showModal) {
    // Recorded before the promo is looked up, so presses that show nothing count as well.
    VisitedEvent visited("MerchButtonPopup");
    AnalyticsSystem::RecordEvent(visited);
    const auto data = MerchData::Current();
    // The item is a copy held by the coroutine, so a record replaced while the dialog is open does
    // not change the link that is opened.
    const auto item = data ? data->GetItem() : std::nullopt;
    if (!item)
        co_return;
    const ShowModal show = showModal ? showModal : ShowModal(&MerchPromoButton::BuildModal);
    const ModalButton pressed = co_await show(*item);
    // Must match the button BuildModal gives the promo's text; cancelling ends here.
    if (pressed != ModalButton::PurpleButton0)
        co_return;
    VisitedEvent store(AppView::MerchBtnNavBar);
    AnalyticsSystem::RecordEvent(store);
    ServerNotificationLinkClick link("MainNavMerch", 0, item->uri, "", "merch_popup");
    AnalyticsSystem::RecordEvent(link);
    CommunityButton::OpenAddress(item->uri);
}

Engine::Task<ModalButton> MerchPromoButton::BuildModal(const MerchItem& item) {
    const auto sprite = co_await Assets::GetImageWhileConnecting(item.image_path);
    ModalBuilder builder;
    builder.TitleUnlocalized(item.title)
        .DescriptionUnlocalized(item.message)
        .PurpleButton0Unlocalized(item.button_text);
    // The dialog still opens without its picture when no image was obtained.
    if (sprite)
        builder.DisplayImage(sprite, std::optional<float>(375.0f));
    builder.RedButton0("app.cancel");
    co_return co_await builder.ModalTask();
}

} // namespace Talvorin
