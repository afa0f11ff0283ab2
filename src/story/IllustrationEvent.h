/*
 * Fills an analytics event when constructed: the character and view become text attributes, the
 * index a numeric metric.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/analytics/CustomAnalytic.h"
#include "core/app/Characters.h"

namespace Talvorin {

// "illustration_event": an illustration was unlocked.
class IllustrationEvent : public CustomAnalytic {
public:
    IllustrationEvent(Characters character, std::int32_t index, std::string_view view)
        : CustomAnalytic("illustration_event") {
        // Sent as the enumerator's name, so renaming one changes the reported value.
        AddAttribute("character_id", Runtime::EnumToString(character));
        AddAttribute("view", view);
        AddMetric("item_index", index);
    }
};

} // namespace Talvorin
