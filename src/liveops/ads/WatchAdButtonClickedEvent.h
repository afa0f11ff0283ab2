/*
 * Analytics event named "watch_ad_clicked", created without attributes of its own.
 */
#pragma once

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

class WatchAdButtonClickedEvent final : public CustomAnalytic {
public:
    WatchAdButtonClickedEvent() : CustomAnalytic("watch_ad_clicked") {}
};

} // namespace Talvorin
