#pragma once
// Whether the new-player reward tuning applies: the account was made after the cut-off date
// the over-the-air tuning names under "DailyTarotNewPlayer". Only granting lookups (not those
// that only display) record which tuning was chosen and why.

#include <optional>
#include <string>

#include "runtime/DateTime.h"

namespace Talvorin::DailyTarotTuningChoice {

// `appTuningJson`: the title data's "app_tuning" text, none when it was never read.
bool UseAlternateDailyTarotRewardTuning(const std::optional<std::string>& appTuningJson,
                                        const Runtime::DateTime& created, bool visualOnly);

} // namespace Talvorin::DailyTarotTuningChoice
