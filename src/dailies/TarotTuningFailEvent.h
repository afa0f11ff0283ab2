/*
 * Packs a reason and two times into an analytics event, with the times written as text down to the
 * millisecond.
 */
#pragma once

#include <string>

#include "core/analytics/CustomAnalytic.h"
#include "runtime/DateTime.h"

namespace Talvorin {

// "tarot_tuning_fail_event": which reward tuning a grant used, and why.
class TarotTuningFailEvent : public CustomAnalytic {
public:
    TarotTuningFailEvent(const Runtime::DateTime& created, const Runtime::DateTime& cutOff, const std::string& reason)
        : CustomAnalytic("tarot_tuning_fail_event") {
        AddAttribute("reason", reason);
        AddAttribute("local_created", created.ToString("yyyy-MM-dd HH:mm:ss.fff"));
        // The cut-off time goes out under the name remote_created, beside the local time it is
        // compared with.
        AddAttribute("remote_created", cutOff.ToString("yyyy-MM-dd HH:mm:ss.fff"));
    }
};

} // namespace Talvorin
