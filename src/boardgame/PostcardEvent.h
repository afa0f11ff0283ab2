/*
 * Fills the whole analytics record in its constructor, with both enums sent as their names.
 */
#pragma once
// "postcard_event": a postcard won, by character, place and time of day.

#include "core/analytics/CustomAnalytic.h"
#include "core/boardgame/BoardGameCharacter.h"
#include "core/boardgame/BoardGameNodePlace.h"

namespace Talvorin {

class PostcardEvent : public CustomAnalytic {
public:
    static constexpr const char* kEventName = "postcard_event";
    PostcardEvent(BoardGameCharacter character, BoardGameNodePlace place, bool isDay) : CustomAnalytic(kEventName) {
        AddAttribute("character_id", Runtime::EnumToString(character));
        AddAttribute("scene_id", Runtime::EnumToString(place));
        // Metrics carry numbers, so the flag is sent as 1 for day and 0 otherwise.
        AddMetric("is_check", AnalyticsValue(static_cast<std::int32_t>(isDay ? 1 : 0)));
    }
};

} // namespace Talvorin
