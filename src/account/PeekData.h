#pragma once
// One account's summary for the link-conflict choice: who it is, what it holds, how far it read.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/DateTime.h"

namespace Talvorin {

struct PeekData {
    std::string playfabId;
    std::string name;
    std::int32_t pronoun = 0;
    std::int32_t coins = 0;
    std::int32_t keys = 0;
    std::int32_t chapters_read = 0;
    std::int32_t books_purchased = 0;
    std::int32_t juicy_choices_purchased = 0;
    std::int32_t postcards = 0;
    std::int32_t trinkets = 0;
    std::int32_t special_scenes_unlocked = 0;
    std::int32_t tales_purchased = 0;
    std::int32_t illus_unlocked = 0;
    bool IsTovanePlayer = false;
    std::optional<Runtime::DateTime> created;
    std::optional<Runtime::DateTime> last_login;
    bool peek_errors = false;

    void Reset() { *this = PeekData{}; }
    std::string DebugPrint() const;
};

} // namespace Talvorin
