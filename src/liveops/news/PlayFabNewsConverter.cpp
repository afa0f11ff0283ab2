/*
 * Turns a title-news record into a news item in two stages: the JSON body is flattened into a map
 * of texts, then each field is read from that map by its key. A body that is not a JSON object
 * rejects the whole record, while a missing or unreadable field costs only that field, which takes
 * its fallback. Buttons are gathered last and are given the id of the item they belong to.
 */
#include "liveops/news/PlayFabNewsConverter.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "foundation/Logger.h"
#include "foundation/Utils.h"
#include "runtime/Format.h"

namespace Talvorin {
namespace {

using Body = std::map<std::string, std::string>;

// Returns a pointer into the map, valid while the entry stays there, or null for a missing key.
// Callers can thus tell an absent field from an empty one.
const std::string* Find(const Body& body, const std::string& key) {
    const auto it = body.find(key);
    return it == body.end() ? nullptr : &it->second;
}

// A missing key gives the fallback silently; a text that does not parse gives the same fallback
// but logs the error.
template <class E>
E ReadEnum(const Body& body, const char* key, E fallback, const char* error) {
    const std::string* text = Find(body, key);
    if (!text)
        return fallback;
    E value{};
    if (Runtime::TryParseEnum(*text, value))
        return value;
    Logger::LogError(error);
    return fallback;
}

// Absent and empty fields look alike to the caller: both come back as an empty string.
std::string ReadText(const Body& body, const char* key) {
    const std::string* text = Find(body, key);
    return text ? *text : std::string();
}

// Exactly yyyy-MM-ddTHH:mm:ssZ, read as UTC; anything else is no date.
Runtime::DateTime ReadExpiry(const Body& body) {
    const std::string* text = Find(body, "expire_date");
    Runtime::DateTime value;
    if (text && Runtime::DateTime::TryParseExact(*text, "yyyy-MM-dd'T'HH:mm:ss'Z'", value,
                                                 Runtime::DateTimeStyles::AdjustToUniversal |
                                                     Runtime::DateTimeStyles::AssumeUniversal))
        return value;
    return Runtime::DateTime::MinValue;
}

// Splits the text at commas, trims spaces and ORs the parsed flags, so "UseAltCloseButton,
// FlagDope" gives 1 | 1048576 = 1048577. One unreadable part discards the flags already gathered
// and yields 0.
std::int32_t ReadFlags(const Body& body) {
    const std::string* text = Find(body, "flags");
    if (!text)
        return 0;
    std::int32_t flags = 0;
    std::size_t at = 0;
    // The last part has no comma after it, so its end is clamped to the text's size. For "None",
    // comma becomes 4, the part is the whole text, at becomes 5 and the loop ends.
    while (at <= text->size()) {
        const std::size_t comma = std::min(text->find(',', at), text->size());
        std::string part = text->substr(at, comma - at);
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        NewsItemFlags flag{};
        if (!Runtime::TryParseEnum(part, flag)) {
            Logger::LogError("Error parsing NewsItemFlags Flags. String to parse is:" + *text);
            return 0;
        }
        flags |= static_cast<std::int32_t>(flag);
        at = comma + 1;
    }
    return flags;
}

} // namespace

std::optional<MireloNewsItem> PlayFabNewsConverter::Convert(PlayFab::ClientModels::TitleNewsItem from) const {
    from.Timestamp = Utils::TruncateMilliseconds(from.Timestamp);
    // The false argument turns exceptions off: malformed JSON gives a discarded value, which the
    // is_object() test below rejects.
    const auto root = nlohmann::json::parse(from.Body.value_or(""), nullptr, false);
    if (!root.is_object()) {
        Logger::LogError("Title news " + from.NewsId.value_or("") +
                         ": the body is no JSON object; the item is left out");
        return std::nullopt;
    }
    Body body;
    // Strings are kept without their quotes and other values as their JSON text, so a build
    // written as 42 or as "42" reads the same later.
    for (const auto& [key, value] : root.items())
        body[key] = value.is_string() ? value.get<std::string>() : value.dump();

    MireloNewsItem item;
    // The record is spent after this move; later steps have to reach it through item.
    item.Item = std::move(from);
    if (const std::string* message = Find(body, "msg"))
        item.Message = *message;
    else
        Logger::LogError("No message found");
    item.Audience = ReadEnum(body, "audience", DisplayTitleNewsAudience::None, "Error parsing title news audience");
    item.Segment = ReadText(body, "segment");
    item.Category = ReadEnum(body, "category", TitleNewsCategory::Sale, "Error parsing title news category");
    if (const std::string* build = Find(body, "build")) {
        std::int32_t value = 0;
        // from_chars takes a minus sign but no plus, so one leading plus is skipped: "+42" gives
        // 42. "42a" is refused because parsing stops before the end of the text, and a number too
        // large for 32 bits is refused through ec. A refused build leaves item.Build at its
        // default.
        const char* begin = build->data() + (!build->empty() && build->front() == '+' ? 1 : 0);
        const auto [end, ec] = std::from_chars(begin, build->data() + build->size(), value);
        if (ec == std::errc() && end == build->data() + build->size() && !build->empty()) {
            item.Build = value;
        } else {
            Logger::LogError("Error parsing title news build");
        }
    }
    item.Character = ReadEnum(body, "character", Characters::None, "Error parsing title news character");
    item.ExpirationDate = ReadExpiry(body);
    item.Frequency = ReadEnum(body, "display_frequency", DisplayFrequency::Once, "Error parsing display frequency");
    item.ImagePath = ReadText(body, "image_path");
    item.OverrideID = ReadText(body, "overrideID");
    item.Flags = ReadFlags(body);
    item.VideoPath = ReadText(body, "video_path");
    item.ActionButtons = GetMireloNewsActionButtons(item.Id(), body, kButtonsToSearch);
    // This only reports: the surplus buttons stay in the item's list.
    if (item.ActionButtons.size() > 1)
        Logger::LogError("Only 1 button supported on server popup");
    return item;
}

// Tries the keys button0, button1 and so on up to numToSearch, and keeps a button only when both
// its text and its action are present. Gaps are allowed: button0 and button3 alone give two
// buttons in that order.
std::vector<std::shared_ptr<IMireloNewsButton>>
PlayFabNewsConverter::GetMireloNewsActionButtons(const std::string& newsItemId, const Body& bodyData,
                                                 int numToSearch) const {
    std::vector<std::shared_ptr<IMireloNewsButton>> buttons;
    for (int n = 0; n < numToSearch; ++n) {
        const std::string prefix = "button" + std::to_string(n);
        const std::string* text = Find(bodyData, prefix + "_text");
        const std::string* action = Find(bodyData, prefix + "_action");
        if (!text || !action)
            continue;
        ButtonAction parsed{};
        if (!Runtime::TryParseEnum(*action, parsed)) {
            Logger::LogError("ServerPopup GetMireloNewsActionButtons() :: Assigned action '" + *action +
                             "' does not match an option within the ButtonAction enum. Please check your spelling in "
                             "the title news JSON on PlayFab.");
            continue;
        }
        MireloNewsButtonDTO dto;
        dto.Text = *text;
        dto.Action = parsed;
        if (const std::string* url = Find(bodyData, prefix + "_action_url"))
            dto.URL = *url;
        dto.ParentId = newsItemId;
        // The number from the key, not the position in the list: a button3 that follows a gap
        // keeps index 3.
        dto.Index = n;
        // A null from the factory leaves the button out.
        if (auto button = _buttonFactory.Create(dto))
            buttons.push_back(std::move(button));
    }
    return buttons;
}

} // namespace Talvorin
