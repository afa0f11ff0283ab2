/*
 * Turns the "community_info" JSON text into plain item records and serves them as display items,
 * filtered by kind and by the server clock. CommunityInfo::Current compares the title-data text
 * with the last one it read, parses a changed text, and swaps the result into the held record.
 * Item queries then convert the stored DTOs afresh on each call, resolving dates, template texts
 * and rewards on the way. Held and LastText are the shared state, and the reset registry's action
 * clears both together. Validate reuses the same conversion to check an operator's entry.
 */
#include "liveops/community/CommunityData.h"

#include <nlohmann/json.hpp>

#include "account/TitleData.h"
#include "core/seams/ServerTimeSource.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"
#include "runtime/Uri.h"

namespace Talvorin {
namespace {

using Json = nlohmann::json;

bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

// An absent key and a JSON null both give none. A value of another type makes get throw, and Parse
// then rejects the whole record.
std::optional<std::string> Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return it->get<std::string>();
}

// Missing keys take the defaults given here. Unlike Text, value() throws on a null held under a
// numeric or boolean key, and also when the entry is not an object, so one bad entry fails the
// whole parse.
PlayFabCommunityItemDTO ReadItem(const Json& j) {
    PlayFabCommunityItemDTO dto;
    dto.type = static_cast<CommunityContentType>(j.value("type", 0));
    dto.title = Text(j, "title");
    dto.message = Text(j, "message");
    dto.uri = Text(j, "uri");
    dto.imagePath = Text(j, "image_path");
    dto.startDate = Text(j, "start_date");
    dto.endDate = Text(j, "end_date");
    dto.useWinCoinBadge = j.value("useWinCoinBadge", false);
    dto.reward = static_cast<RewardType>(j.value("reward", 0));
    dto.popupTitle = Text(j, "popup_title");
    dto.popupMessage = Text(j, "popup_message");
    dto.popupButtonText = Text(j, "popup_button_text");
    dto.popupImagePath = Text(j, "popup_image_path");
    dto.popupUseTemplateMessage = j.value("popup_use_template_message", false);
    return dto;
}

// Gives the first fault found, or none; absent and empty texts pass. Reading bytes as unsigned is
// what makes the range test work: the UTF-8 lead byte 0xC3 reads as 195 and is caught, where a
// signed char would be negative.
std::optional<std::string> DisplayTextFault(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    for (const unsigned char c : *text)
        if (c > 127)
            return "String contains non-ASCII characters";
    if (std::isspace(static_cast<unsigned char>(text->front())) ||
        std::isspace(static_cast<unsigned char>(text->back())))
        return "String contains extra space at beginning or end";
    return std::nullopt;
}

std::optional<std::string> PathFault(const std::optional<std::string>& path) {
    if (!path || path->empty())
        return std::nullopt;
    // The general check goes first, so " a.png" is reported for its outer space and "a b.png" for
    // the inner one.
    if (auto fault = DisplayTextFault(path))
        return fault;
    if (path->find(' ') != std::string::npos)
        return "string contains one or more spaces";
    return std::nullopt;
}

// The record text the held record was read from.
std::optional<std::string>& LastText() {
    static std::optional<std::string> text;
    return text;
}

// The first call registers the reset action and starts with the empty record, so callers never get
// null from a fresh start. The action calls Held() itself, so it must not run until this
// initialiser has finished. It clears LastText as well; otherwise the same text arriving again
// would count as unchanged and the empty record would stay.
std::shared_ptr<const ICommunityData>& Held() {
    static std::shared_ptr<const ICommunityData> held = [] {
        Engine::ResetRegistry::Register("Talvorin.CommunityInfo", [] {
            Held() = std::make_shared<NullCommunityData>();
            LastText().reset();
        });
        return std::make_shared<NullCommunityData>();
    }();
    return held;
}

} // namespace

Engine::Task<PlayFabSprite::SpritePtr> CommunityPopup::GetImage() const {
    if (!RemoteSprite)
        co_return nullptr;
    co_return co_await RemoteSprite->GetValue();
}

Engine::Task<PlayFabSprite::SpritePtr> MutableCommunityItem::GetImage() const {
    if (!RemoteSprite)
        co_return nullptr;
    co_return co_await RemoteSprite->GetValue();
}

// Blank and unreadable texts both give none, so a caller that must tell them apart tests for blank
// first, as Validate does. A time without a zone is taken as UTC and one with an offset is
// converted: 12:00+02:00 becomes 10:00.
std::optional<Runtime::DateTime> PlayFabCommunityItemDTO::ParseDate(const std::optional<std::string>& text) {
    if (IsBlank(text))
        return std::nullopt;
    Runtime::DateTime value;
    if (Runtime::DateTime::TryParse(
            *text, value, Runtime::DateTimeStyles::AssumeUniversal | Runtime::DateTimeStyles::AdjustToUniversal))
        return value;
    return std::nullopt;
}

std::optional<CommunityData> CommunityData::Parse(std::string_view text, std::string* error) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // meets the same error as a valid non-object.
    const Json root = Json::parse(text, nullptr, false);
    try {
        if (!root.is_object())
            throw std::runtime_error("not a JSON object");
        CommunityData data;
        data.version = root.value("version", 1);
        // An absent or null list stays empty, while any other non-array makes get_ref throw. The
        // half-filled data is then dropped with the try block.
        for (const char* key : {"comItems", "fallbackItems"}) {
            const auto it = root.find(key);
            if (it == root.end() || it->is_null())
                continue;
            auto& list = std::string_view(key) == "comItems" ? data.CommunityItemDTOs : data.FallbackItemDTOs;
            for (const auto& item : it->get_ref<const Json::array_t&>())
                list.push_back(ReadItem(item));
        }
        if (const auto it = root.find("templateMessages"); it != root.end() && !it->is_null())
            for (const auto& t : it->get_ref<const Json::array_t&>())
                data.templateMessages.push_back({t.value("id", std::string()), t.value("message", std::string())});
        return data;
    } catch (const std::exception& e) {
        const std::string why = std::string("community_info is not a community record: ") + e.what();
        Logger::LogError(why);
        if (error)
            *error = why;
        return std::nullopt;
    }
}

// The first entry wins when ids repeat.
std::optional<std::string> CommunityData::GetTemplateMessage(std::string_view id) const {
    for (const auto& t : templateMessages)
        if (t.id == id)
            return t.message;
    return std::nullopt;
}

// The start is inclusive and the end exclusive: with a window of 10:00 to 12:00 an item shows at
// 10:00 and is gone at 12:00. A missing date leaves that side open.
bool CommunityData::CanShow(const ICommunityItem& item, const Runtime::DateTime& serverTime) {
    const bool tooLate = item.ExpiresOn && *item.ExpiresOn <= serverTime;
    const bool tooSoon = item.StartsOn && serverTime < *item.StartsOn;
    return !tooLate && !tooSoon;
}

std::shared_ptr<ICommunityItem> CommunityData::AsCommunityItem(const PlayFabCommunityItemDTO& dto) const {
    auto item = std::make_shared<MutableCommunityItem>();
    item->Type = dto.type;
    item->Title = dto.title.value_or("");
    item->Message = dto.message.value_or("");
    item->Uri = dto.uri.value_or("");
    item->RemoteSprite = std::make_shared<PlayFabSprite>(dto.imagePath.value_or(""));
    item->StartsOn = PlayFabCommunityItemDTO::ParseDate(dto.startDate);
    item->ExpiresOn = PlayFabCommunityItemDTO::ParseDate(dto.endDate);
    // The popup message decides whether there is a popup at all; a title, button text or image
    // alone makes none.
    if (!IsBlank(dto.popupMessage)) {
        auto popup = std::make_shared<CommunityPopup>();
        popup->Title = dto.popupTitle.value_or("");
        // With the template flag set, popupMessage is an id to look up. An unknown id leaves Body
        // without a value, but the popup is still made.
        popup->Body = dto.popupUseTemplateMessage ? GetTemplateMessage(*dto.popupMessage) : dto.popupMessage;
        popup->ButtonText = dto.popupButtonText.value_or("");
        popup->RemoteSprite = std::make_shared<PlayFabSprite>(dto.popupImagePath.value_or(""));
        item->Popup = std::move(popup);
    }
    // An explicit reward beats the older-style badge flag, which yields Coin only when reward is
    // None.
    item->Reward = dto.reward != RewardType::None ? dto.reward
                   : dto.useWinCoinBadge          ? RewardType::Coin
                                                  : RewardType::None;
    return item;
}

std::vector<std::shared_ptr<ICommunityItem>> CommunityData::GetItemsOfKind(CommunityContentType kind) const {
    std::vector<std::shared_ptr<ICommunityItem>> items;
    for (const auto& dto : CommunityItemDTOs) {
        auto item = AsCommunityItem(dto);
        if (item->Type == kind && CanShow(*item, ServerTimeSource::Clock()->GetCurrentServerTime()))
            items.push_back(std::move(item));
    }
    // Only the first fallback of the kind is used, and its dates are not checked. If both Games
    // items have expired and two Games fallbacks exist, the result is one item.
    if (items.empty()) {
        for (const auto& dto : FallbackItemDTOs) {
            if (dto.type == kind) {
                items.push_back(AsCommunityItem(dto));
                break;
            }
        }
    }
    return items;
}

// Results follow the order of kinds, and a kind listed twice gives its items twice.
std::vector<std::shared_ptr<ICommunityItem>>
CommunityData::GetItems(const std::vector<CommunityContentType>& kinds) const {
    std::vector<std::shared_ptr<ICommunityItem>> items;
    for (const auto kind : kinds)
        for (auto& item : GetItemsOfKind(kind))
            items.push_back(std::move(item));
    return items;
}

// Rules run in a fixed order and stop at the first failure, so an entry with several faults
// reports one at a time. Blank dates are allowed; only a filled-in date that does not parse is
// refused.
std::optional<std::string> CommunityData::Validate(const PlayFabCommunityItemDTO& dto, const CommunityData& owner) {
    if (!IsBlank(dto.startDate) && !PlayFabCommunityItemDTO::ParseDate(dto.startDate))
        return "Invalid start date format";
    if (!IsBlank(dto.endDate) && !PlayFabCommunityItemDTO::ParseDate(dto.endDate))
        return "Invalid end date format";
    if (dto.type == CommunityContentType::None)
        return "Invalid community item type";
    if (IsBlank(dto.title))
        return "Missing title(event ID)";
    if (auto fault = DisplayTextFault(dto.message))
        return *fault + " (Message String)";
    if (auto fault = PathFault(dto.imagePath))
        return *fault + " (Image Path)";
    if (!dto.uri || !Runtime::Uri::IsWellFormedAbsolute(*dto.uri))
        return "URL(" + dto.uri.value_or("") + ") malformed";
    // Converting first puts the looked-up template text in Body, so the checks cover the text that
    // would be displayed, not its id.
    const auto item = owner.AsCommunityItem(dto);
    if (item->Popup) {
        for (const auto& text : {std::optional<std::string>(item->Popup->Title), item->Popup->Body,
                                 std::optional<std::string>(item->Popup->ButtonText)})
            if (auto fault = DisplayTextFault(text))
                return fault;
        if (auto fault = PathFault(dto.popupImagePath))
            return fault;
    }
    // An unknown template passes the popup checks above because its Body has no value, so it has
    // to be caught here.
    if (dto.popupUseTemplateMessage && !owner.GetTemplateMessage(dto.popupMessage.value_or("")))
        return "Template text for key " + dto.popupMessage.value_or("") + " not found";
    return std::nullopt;
}

std::shared_ptr<const ICommunityData> CommunityInfo::Current() {
    // The title data's record, read again only when the login brought a different text.
    auto& lastText = LastText();
    if (const auto text = TitleData::RecordText(TitleData::COMMUNITY_INFO_KEY); text && text != lastText) {
        // Remembered before parsing, so a text that fails is parsed and logged once rather than on
        // every call, and the previous record stays in use.
        lastText = text;
        if (auto data = CommunityData::Parse(*text))
            Held() = std::make_shared<CommunityData>(std::move(*data));
    }
    return Held();
}

// Null is replaced by the empty record, which keeps Held() usable without a check. LastText is
// left alone, so Current still replaces this record once it sees a text that differs from the last
// one read.
void CommunityInfo::Set(std::shared_ptr<const ICommunityData> data) {
    Held() = data ? std::move(data) : std::make_shared<NullCommunityData>();
}

} // namespace Talvorin
