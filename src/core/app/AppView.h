/*
 * Gives the views fixed numbers and registers their names for conversion to text.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The screen or context an analytics event names, sent by member name.
enum class AppView : std::int32_t {
    Unknown = 0,
    Story = 1,
    StoryJuicyMenu = 2,
    StoryMenu = 3,
    Store = 4,
    Wheel = 5,
    BookView = 6,
    Tarot = 7,
    Trinket = 8,
    BoardGame = 9,
    TaleView = 10,
    Login = 11,
    ServerNotifPopup = 12,
    VideoAd = 13,
    CouponDialog = 14,
    MerchBtnCoinStore = 15,
    MerchBtnNavBar = 16,
    AppCrossPromoPopup = 17,
    IDFAPopup = 18,
    MailBox = 19,
    Community = 20,
    RedeemCouponCommunity = 21,
    RedeemCouponSettings = 22,
    Dailies = 23,
};
// Repeats the members of the enumeration by hand, so a new view has to be added in both places.
// Analytics events turn a view into text, which makes a renamed member a changed value in the
// recorded data.
RUNTIME_ENUM(AppView, Unknown, Story, StoryJuicyMenu, StoryMenu, Store, Wheel, BookView, Tarot, Trinket, BoardGame,
             TaleView, Login, ServerNotifPopup, VideoAd, CouponDialog, MerchBtnCoinStore, MerchBtnNavBar,
             AppCrossPromoPopup, IDFAPopup, MailBox, Community, RedeemCouponCommunity, RedeemCouponSettings, Dailies)

} // namespace Talvorin
