#pragma once
// Looks at a database file before the service opens it: sound, absent, damaged (not a database,
// malformed pages, a folder in its place), or out of reach for a reason that is no damage.

#include <string>

namespace Server {

enum class StoreHealth { Sound, Missing, Damaged, Unreachable };

class StoreCheck {
public:
    // `detail` says what was found when the answer is Damaged or Unreachable. Never writes to
    // the file beyond what opening a database does (recovering its journal).
    static StoreHealth Inspect(const std::string& path, std::string& detail);
};

} // namespace Server
