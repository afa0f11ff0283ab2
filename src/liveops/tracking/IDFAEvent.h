/*
 * Builds the analytics event "idfa_event" with a single attribute, the reason given to its
 * constructor.
 */
#pragma once

#include <string_view>

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

class IDFAEvent final : public CustomAnalytic {
public:
    explicit IDFAEvent(std::string_view reason) : CustomAnalytic("idfa_event") { AddAttribute("reason", reason); }
};

} // namespace Talvorin
