#pragma once
// The player's answer to a link conflict: keep the account in use, take the other, or neither.

#include <cstdint>

namespace Talvorin {

enum class LoginConflictPick : std::int32_t { Cancel = 0, Current = 1, Other = 2 };

} // namespace Talvorin
