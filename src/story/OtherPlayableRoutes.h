#pragma once

#include "core/analytics/CustomAnalytic.h"
#include "core/app/Characters.h"

namespace Talvorin {

// "otherplayableroutes_event": the book screen's banner of another route was tapped.
class OtherPlayableRoutes : public CustomAnalytic {
public:
    OtherPlayableRoutes(Characters character, Characters previous) : CustomAnalytic("otherplayableroutes_event") {
        AddAttribute("character_id", Runtime::EnumToString(character));
        AddAttribute("prev_character_id", Runtime::EnumToString(previous));
    }
};

} // namespace Talvorin
