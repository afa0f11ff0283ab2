/*
 * Declares the analytics event for a player's action on a community item; the constructor takes
 * all its data, so an instance is ready to record once built.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/analytics/CustomAnalytic.h"
#include "liveops/community/ICommunityItem.h"

namespace Talvorin {

class CommunityEvent final : public CustomAnalytic {
public:
    enum class EventType : std::int32_t { None = 0, Click = 1, PopupOpened = 2, Other = 100000 };

    CommunityEvent(EventType reason, std::string_view contentId, const ICommunityItem& item);
};

RUNTIME_ENUM(CommunityEvent::EventType, None, Click, PopupOpened, Other)

} // namespace Talvorin
