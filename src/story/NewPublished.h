#pragma once
// The "new" tags of route books and tales, seven days after their release date.

#include <cstdint>
#include <string>

#include "core/app/Characters.h"

namespace Talvorin {

class NewPublished {
public:
    static constexpr std::int32_t kDays = 7;

    static bool ShowNewRouteTag(Characters c);
    static bool IsRouteBookPublishedRecently(Characters c, std::int32_t days);
    static bool IsNewRouteBookPublishDate(Characters c, const std::string& date);
    static void SetNewRouteBookPublishDate(Characters c, const std::string& date);
    static void SetNewRouteBookSeen(Characters c, bool seen);
    static bool ShowNewTaleTag(Characters c, const std::string& sceneName);
    static bool IsTalePublishedRecently(Characters c, const std::string& sceneName, std::int32_t days);
    static void SetNewTaleSeen();
};

} // namespace Talvorin
