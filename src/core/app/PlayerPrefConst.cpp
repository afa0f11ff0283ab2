/*
 * Keeps one listing of preference keys, each with the type it is read as, and derives the rest
 * from it. Clear deletes the keys of that listing, and the debug print walks it and formats each
 * value through the getters. A key constant declared in the header but left out of the listing
 * would be neither cleared nor printed.
 */
#include "core/app/PlayerPrefConst.h"

#include "engine/io/PlayerPrefs.h"
#include "runtime/Number.h"

namespace Talvorin {
namespace {

// Chooses the getter for the debug listing; it has no effect on how a preference is stored.
enum class PrefKind { Text, Int };

// One row of the listing: the stored key name and the type to read it as.
struct Listed {
    std::string_view key;
    PrefKind kind;
};

// How the debug listing reads each key.
constexpr std::array<Listed, 37> kListing{{
    {PlayerPrefConst::PREF_ANALYTICS_DEVICE_ID, PrefKind::Text},
    {PlayerPrefConst::PREF_SOUND_TOGGLE, PrefKind::Int},
    {PlayerPrefConst::PREF_MUSIC_TOGGLE, PrefKind::Int},
    {PlayerPrefConst::PREF_AMBIENCE_TOGGLE, PrefKind::Int},
    {PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, PrefKind::Int},
    {PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, PrefKind::Int},
    {PlayerPrefConst::PREF_TOTALTIMEPLAYED, PrefKind::Text},
    {PlayerPrefConst::SPECIAL_SCENE_POPUP, PrefKind::Int},
    {PlayerPrefConst::SPECIAL_SCENE_INDEX, PrefKind::Int},
    {PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER, PrefKind::Int},
    {PlayerPrefConst::PREF_BUY_TRINKET_NOTIFY, PrefKind::Int},
    {PlayerPrefConst::PREF_SELL_TRINKET_NOTIFY, PrefKind::Int},
    {PlayerPrefConst::PREF_JUST_GOT_FREE_READING, PrefKind::Int},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_CLIENT, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_OTA, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_MERCH, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_PROMO1, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_PROMO2, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_PROMO3, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_PROMO4, PrefKind::Text},
    {PlayerPrefConst::PREF_SERVER_NOTIF_TIMESTAMP_MAINTENANCE, PrefKind::Text},
    {PlayerPrefConst::PREF_SUPPRESS_LINK_ACCOUNT_POPUP, PrefKind::Int},
    {PlayerPrefConst::PREF_TALES_BUTTON_NOTIFY, PrefKind::Int},
    {PlayerPrefConst::PREF_LAST_PUBLISHED_TALE, PrefKind::Text},
    {PlayerPrefConst::PREF_NEW_TALE_SEEN, PrefKind::Int},
    {PlayerPrefConst::PREF_JUST_UNLOCKED_UPRIGHT, PrefKind::Int},
    {PlayerPrefConst::PREF_JUST_UNLOCKED_REVERSE, PrefKind::Int},
    {PlayerPrefConst::PREF_LAST_NOTIF_POPUP_TIMESTAMP, PrefKind::Text},
    {PlayerPrefConst::PREF_SUPPRESS_NOTIF_POPUP, PrefKind::Int},
    {PlayerPrefConst::PREF_NOTIF_POPUP_SHOWN_COUNT, PrefKind::Int},
    {PlayerPrefConst::PREF_TIMES_NON_PAYER_POPUP_SHOWN, PrefKind::Int},
    {PlayerPrefConst::PREF_SHOW_NOTIFICATION_POPUP, PrefKind::Int},
    {PlayerPrefConst::PREF_VID_AD_TUT_SHOWN, PrefKind::Int},
    {PlayerPrefConst::PREF_DID_SHARE_DEVICE_IDENTIFIER, PrefKind::Int},
    {PlayerPrefConst::PREF_TEMP_SHARED_DEVICE_IDENTIFIER, PrefKind::Text},
    {PlayerPrefConst::PREF_CROSS_PROMO_POPUP_STATE, PrefKind::Int},
}};

// Ends in a newline already, so the extra one added after the heading leaves a blank line before
// the first key.
constexpr std::string_view kListBanner = "* * * PLAYER PREFS DATA LIST * * *\n";

} // namespace

// Copied from the listing so that both share one order and one content. The size 37 is written out
// here, on the listing and in the header; all three must change when a key is added, as a size
// larger than the rows given would leave empty keys at the end.
const std::array<std::string_view, 37> PlayerPrefConst::kAllKeys = [] {
    std::array<std::string_view, 37> keys{};
    for (std::size_t i = 0; i < kListing.size(); ++i) {
        keys[i] = kListing[i].key;
    }
    return keys;
}();

void PlayerPrefConst::Clear() {
    // Goes by the key table alone, so preferences stored under other names survive.
    for (std::string_view key : kAllKeys) {
        Engine::PlayerPrefs::DeleteKey(key);
    }
}

std::string PlayerPrefConst::GetPlayerPrefString(std::string_view key) {
    // Asking HasKey first tells a missing key from one that holds an empty string.
    return Engine::PlayerPrefs::HasKey(key) ? Engine::PlayerPrefs::GetString(key) : std::string(kNoKeyFound);
}

std::string PlayerPrefConst::GetPlayerPrefInt(std::string_view key) {
    // A stored 0 comes back as "0", while a missing key gives the marker text, so the two stay
    // distinct.
    return Engine::PlayerPrefs::HasKey(key) ? std::to_string(Engine::PlayerPrefs::GetInt(key))
                                            : std::string(kNoKeyFound);
}

std::string PlayerPrefConst::GetPlayerPrefFloat(std::string_view key) {
    // Same missing-key rule as the other getters; the debug listing has no float kind and does not
    // call this one.
    return Engine::PlayerPrefs::HasKey(key) ? Runtime::Number::ToString(Engine::PlayerPrefs::GetFloat(key))
                                            : std::string(kNoKeyFound);
}

void PlayerPrefConst::DebugPrintPlayerPrefsList(std::string& outputStr) {
    // Assigns rather than appends, so whatever the caller's string held is replaced.
    outputStr = std::string(kListBanner) + "\n";
    for (const auto& [key, kind] : kListing) {
        // A sound toggle stored as 1 gives the line "SoundToggle: 1"; when absent it gives
        // "SoundToggle: No Key Found".
        std::string value = kind == PrefKind::Int ? GetPlayerPrefInt(key) : GetPlayerPrefString(key);
        outputStr += std::string(key) + ": " + value + "\n";
    }
    outputStr += kListBanner;
}

void PlayerPrefConst::DebugPrintPlayerPrefsList() {
    std::string dropped;
    DebugPrintPlayerPrefsList(dropped);
}

} // namespace Talvorin
