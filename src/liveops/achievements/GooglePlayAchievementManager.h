#pragma once

#include <vector>

#include <functional>
#include <string>

#include "sdk/games/GamesService.h"
#include "story/IAchievementManager.h"

namespace Talvorin {

// Signs in to the games platform at login, keeps its achievement list, and reports a known,
// not yet completed achievement as complete.
class GooglePlayAchievementManager final : public IAchievementManager {
public:
    void Init(std::function<void()> callback);
    bool IsAuthenticated() const;
    bool IsValidAchievement(const std::string& id);
    bool HasEarnedAchievement(const std::string& id);
    // An empty id is never reported.
    void AchievementEarned(const std::string& id) override;
    void PrintAchievements() const;

private:
    bool mAuthenticating = false;
    std::vector<Games::AchievementDescription> mAchievements;
};

} // namespace Talvorin
