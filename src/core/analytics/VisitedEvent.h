/*
 * Builds an event with one attribute from either a view value or ready text; the first form
 * delegates to the second, so both set the same key.
 */
#pragma once

#include <string_view>

#include "core/analytics/CustomAnalytic.h"
#include "core/app/AppView.h"

namespace Talvorin {

// "visited": a screen was shown.
class VisitedEvent : public CustomAnalytic {
public:
    explicit VisitedEvent(AppView view) : VisitedEvent(std::string_view(Runtime::EnumToString(view))) {}
    explicit VisitedEvent(std::string_view view) : CustomAnalytic("visited") { AddAttribute("view", view); }
};

} // namespace Talvorin
