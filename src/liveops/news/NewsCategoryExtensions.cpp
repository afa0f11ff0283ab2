/*
 * Gives each news category the preference key under which the view history stores its last
 * showing.
 */
#include "liveops/news/NewsEnums.h"

namespace Talvorin {

const char* NewsCategoryExtensions::ToPlayerPrefsKey(TitleNewsCategory category) {
    switch (category) {
    case TitleNewsCategory::ClientBook: return "ServerNotifTimestampClient";
    case TitleNewsCategory::OtaBook: return "ServerNotifTimestampOTA";
    case TitleNewsCategory::Merch: return "ServerNotifTimestampMerch";
    case TitleNewsCategory::Promo1: return "ServerNotifTimestampPromo1";
    case TitleNewsCategory::Promo2: return "ServerNotifTimestampPromo2";
    case TitleNewsCategory::Promo3: return "ServerNotifTimestampPromo3";
    case TitleNewsCategory::Promo4: return "ServerNotifTimestampPromo4";
    case TitleNewsCategory::Maintenance: return "ServerNotifTimestampMaintenance";
    // Sale shares the unsuffixed key with any value outside the enumeration. Stored times are
    // found by these texts, so changing one makes its category read as not yet shown.
    case TitleNewsCategory::Sale: break;
    }
    return "ServerNotifTimestamp";
}

} // namespace Talvorin
