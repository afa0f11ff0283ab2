#pragma once
// The games platform's achievements as the story, the save layer and the login report them.
// The live side installs the service; the null form reports nothing.

#include <functional>
#include <string>

namespace Talvorin {

class IAchievementManager {
public:
    virtual ~IAchievementManager() = default;
    virtual void Init(std::function<void()> callback) = 0;
    virtual bool IsValidAchievement(const std::string& id) = 0;
    virtual bool HasEarnedAchievement(const std::string& id) = 0;
    virtual void AchievementEarned(const std::string& id) = 0;
};

class NullAchievementManager final : public IAchievementManager {
public:
    void Init(std::function<void()>) override {}
    bool IsValidAchievement(const std::string&) override { return false; }
    bool HasEarnedAchievement(const std::string&) override { return false; }
    void AchievementEarned(const std::string&) override {}
};

} // namespace Talvorin
