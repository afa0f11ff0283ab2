#pragma once
// What the interpretation screen shows of a card: its reading text split at "{wc}" and the
// orientation's word and sting.

#include <string>
#include <string_view>

namespace Talvorin::InterpretationText {

// Two parts: both trimmed, one empty line between; one part: trimmed; any other count: empty.
std::string Compose(std::string_view text);
inline const char* OrientationWord(bool reversed) { return reversed ? "REVERSED" : "UPRIGHT"; }
inline const char* StingSound(bool reversed) { return reversed ? "gotRewardReverseSting" : "gotRewardSting"; }

} // namespace Talvorin::InterpretationText
