/*
 * Works out an item's identity and its printable form. The id comes from the override or from a
 * hash of title and dates, and is stored on first use, so the fields it depends on must be filled
 * before Id is first called.
 */
#include "liveops/news/MireloNewsItem.h"

#include "core/analytics/DateTimeAnalyticsExtensions.h"
#include "foundation/Utils.h"
#include "runtime/Format.h"

namespace Talvorin {
namespace {

// The cast is needed because isspace is undefined for negative char values, which UTF-8 bytes can
// be.
bool HasNonBlank(const std::string& text) {
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return true;
    return false;
}

// Bits outside the two listed flags are skipped, so a nonzero value made up of such bits gives an
// empty string, not "None".
std::string FlagNames(std::int32_t flags) {
    if (flags == 0)
        return "None";
    std::string names;
    for (const auto flag : {NewsItemFlags::UseAltCloseButton, NewsItemFlags::FlagDope}) {
        if ((flags & static_cast<std::int32_t>(flag)) == 0)
            continue;
        if (!names.empty())
            names += ", ";
        names += Runtime::EnumToString(flag);
    }
    return names;
}

} // namespace

const std::string& MireloNewsItem::Title() const {
    // A static string lets a missing title be returned by reference.
    static const std::string empty;
    return Item.Title ? *Item.Title : empty;
}

std::string MireloNewsItem::Formatted(const Runtime::DateTime& value) {
    return DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(value);
}

const std::string& MireloNewsItem::Id() const {
    if (HasNonBlank(OverrideID))
        return OverrideID;
    if (!_id)
        _id = GetDefaultId();
    return *_id;
}

std::string MireloNewsItem::GetDefaultId() const {
    if (!OverrideID.empty())
        return OverrideID;
    // With no override, a change to the title, the timestamp or the expiry gives another id, and
    // the item then counts as a different one in analytics.
    const std::string joined = Title() + Formatted(Item.Timestamp) + Formatted(ExpirationDate);
    return std::to_string(Utils::FNV1Hash32(joined));
}

std::string MireloNewsItem::ToString() const {
    return Runtime::Format("Audience:{0} Expires:{1} Category:{2} Build:{3} Message:{4} Character:{5} Buttons:{6} "
                           "flags:{7} ID:{8} OverrideID:{9} videoPath:{10} Segment:{11}",
                           Runtime::EnumToString(Audience), Formatted(ExpirationDate), Runtime::EnumToString(Category),
                           Build, Message, Runtime::EnumToString(Character), NumActionButtons(), FlagNames(Flags),
                           GetDefaultId(), OverrideID, VideoPath, Segment);
}

} // namespace Talvorin
