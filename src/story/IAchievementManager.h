#pragma once

#include <string>

namespace Talvorin {

// The games-service achievements (live operations); reporting one already earned does nothing.
class IAchievementManager {
public:
    virtual ~IAchievementManager() = default;
    virtual void AchievementEarned(const std::string& id) = 0;
};

} // namespace Talvorin
