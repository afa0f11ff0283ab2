/*
 * Names the stored preferences and offers bulk deletion and text getters over them. The constants
 * are shared by the features that read and write the values and by the table in the source file,
 * which also fixes how each is shown in the debug listing. The class has only static members and
 * holds no preference values; these live in the engine's preference store.
 */
#pragma once
// The player-preference keys of the features, in one table; account deletion clears them all.

#include <array>
#include <string>
#include <string_view>

namespace Talvorin {

class PlayerPrefConst {
public:
    // These strings are the names values are saved under on the device. Changing one cuts the game
    // off from the value saved under the old name, and Clear would no longer delete that value.
    static constexpr std::string_view PREF_ANALYTICS_DEVICE_ID = "AnalyticDeviceId";
    // The toggles are listed as integers, not as text.
    static constexpr std::string_view PREF_SOUND_TOGGLE = "SoundToggle";
    static constexpr std::string_view PREF_MUSIC_TOGGLE = "MusicToggle";
    static constexpr std::string_view PREF_AMBIENCE_TOGGLE = "AmbienceToggle";
    static constexpr std::string_view PREF_NOTIFICATION_TOGGLE = "NotificationToggle";
    static constexpr std::string_view PREF_PURCHASECONFIRM_TOGGLE = "PurchaseConfirmToggle";
    // Listed as text, unlike the toggles above.
    static constexpr std::string_view PREF_TOTALTIMEPLAYED = "TLTIMEPLAYED_";
    // The stored names of this key and the next are much shorter than their constants; search for
    // the constant, not the string, to find the uses.
    static constexpr std::string_view SPECIAL_SCENE_POPUP = "SSP";
    static constexpr std::string_view SPECIAL_SCENE_INDEX = "SSI";
    static constexpr std::string_view PREF_JUST_COMPLETED_CHAPTER = "JustCompletedChapter";
    static constexpr std::string_view PREF_BUY_TRINKET_NOTIFY = "BuyTrinketNotif";
    static constexpr std::string_view PREF_SELL_TRINKET_NOTIFY = "SellTrinketNotif";
    static constexpr std::string_view PREF_JUST_GOT_FREE_READING = "JustGotFreeReading";
    // The notification timestamps are listed as text. Each variant below has a key of its own, so
    // writing one leaves the others as they were.
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP = "ServerNotifTimestamp";
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_CLIENT = "ServerNotifTimestampClient";
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_OTA = "ServerNotifTimestampOTA";
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_MERCH = "ServerNotifTimestampMerch";
    // The four promo variants are separate keys with no loop over them; a fifth would need its own
    // constant and its own row in the listing.
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_PROMO1 = "ServerNotifTimestampPromo1";
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_PROMO2 = "ServerNotifTimestampPromo2";
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_PROMO3 = "ServerNotifTimestampPromo3";
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_PROMO4 = "ServerNotifTimestampPromo4";
    static constexpr std::string_view PREF_SERVER_NOTIF_TIMESTAMP_MAINTENANCE = "ServerNotifTimestampMaintenance";
    static constexpr std::string_view PREF_SUPPRESS_LINK_ACCOUNT_POPUP = "SuppressLinkAccountPopup";
    static constexpr std::string_view PREF_TALES_BUTTON_NOTIFY = "TalesButtonTooltipNotify";
    // Listed as text, while the seen flag after it is an integer.
    static constexpr std::string_view PREF_LAST_PUBLISHED_TALE = "LastTaleRelease";
    static constexpr std::string_view PREF_NEW_TALE_SEEN = "NewTaleSeen";
    static constexpr std::string_view PREF_JUST_UNLOCKED_UPRIGHT = "JustUnlockedUprightEnding";
    static constexpr std::string_view PREF_JUST_UNLOCKED_REVERSE = "JustUnlockedReverseEnding";
    static constexpr std::string_view PREF_LAST_NOTIF_POPUP_TIMESTAMP = "LastNotificationPopup";
    static constexpr std::string_view PREF_SUPPRESS_NOTIF_POPUP = "SuppressNotificationPopup";
    static constexpr std::string_view PREF_NOTIF_POPUP_SHOWN_COUNT = "NotificationPopupShownCount";
    // The lower-case first letter here, and in some keys below, is part of the saved name and must
    // stay.
    static constexpr std::string_view PREF_TIMES_NON_PAYER_POPUP_SHOWN = "timesNonPayerPopupShown";
    static constexpr std::string_view PREF_SHOW_NOTIFICATION_POPUP = "showNotificationPopup";
    static constexpr std::string_view PREF_VID_AD_TUT_SHOWN = "ShownVidAdTutorial";
    // An integer flag, paired with the text identifier in the next key.
    static constexpr std::string_view PREF_DID_SHARE_DEVICE_IDENTIFIER = "didShareDeviceID";
    static constexpr std::string_view PREF_TEMP_SHARED_DEVICE_IDENTIFIER = "tempSharedDeviceID";
    static constexpr std::string_view PREF_CROSS_PROMO_POPUP_STATE = "CrossPromoPopupState";

    // Every key of the table, in table order; the accepted manifest ("kManifestKey") is not one.
    static const std::array<std::string_view, 37> kAllKeys;

    // Returned by the getters in place of a value, so a stored string with this very text cannot
    // be told from a missing key.
    static constexpr std::string_view kNoKeyFound = "No Key Found";

    // Deletes the table's keys in order; the caller saves the store.
    static void Clear();

    // All three getters return text for display and differ in the type they read; the caller must
    // choose the one matching how the value was written.
    static std::string GetPlayerPrefString(std::string_view key);
    static std::string GetPlayerPrefInt(std::string_view key);
    static std::string GetPlayerPrefFloat(std::string_view key);

    // Replaces the contents of the string with the heading, one "key: value" line for each table
    // key, and the banner again.
    static void DebugPrintPlayerPrefsList(std::string& outputStr);
    static void DebugPrintPlayerPrefsList();
};

} // namespace Talvorin
