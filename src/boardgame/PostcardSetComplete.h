#pragma once
// "postcardset_complete_event": a revealed postcard completed its set; the set's title as the
// player reads it.

#include <string>

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

class PostcardSetComplete : public CustomAnalytic {
public:
    static constexpr const char* kEventName = "postcardset_complete_event";
    explicit PostcardSetComplete(const std::string& setTitle) : CustomAnalytic(kEventName) {
        AddAttribute("content_id", setTitle);
    }
};

} // namespace Talvorin
