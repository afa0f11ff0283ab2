/*
 * Signs the player in to the games platform, caches the achievement list it returns and reports
 * achievements as complete. Init runs two calls in turn: Authenticate, then LoadAchievements,
 * whose result fills mAchievements and triggers the caller's callback. The lookups read that
 * cached list, so until it is loaded no id counts as valid and AchievementEarned reports nothing.
 */
#include "liveops/achievements/GooglePlayAchievementManager.h"

#include <memory>

#include "engine/core/Log.h"

namespace Talvorin {

bool GooglePlayAchievementManager::IsAuthenticated() const {
    // mAuthenticating keeps this false between the call to Authenticate and its success, even if
    // the service already says signed in.
    return Games::GamesService::IsSignedIn() && !mAuthenticating;
}

void GooglePlayAchievementManager::Init(std::function<void()> callback) {
    if (IsAuthenticated())
        return;
    mAuthenticating = true;
    Games::GamesService::Authenticate([this, callback](bool success) {
        if (!success)
            return;
        mAuthenticating = false;
        Games::GamesService::LoadAchievements([this, callback](std::vector<Games::AchievementDescription> list) {
            // An empty list leaves mAchievements as it was, and the callback does not run.
            if (list.empty())
                return;
            mAchievements = std::move(list);
            if (callback)
                callback();
        });
    });
}

bool GooglePlayAchievementManager::IsValidAchievement(const std::string& id) {
    if (!IsAuthenticated())
        return false;
    for (const auto& a : mAchievements)
        if (a.id == id)
            return true;
    return false;
}

bool GooglePlayAchievementManager::HasEarnedAchievement(const std::string& id) {
    for (const auto& a : mAchievements)
        if (a.id == id && a.completed)
            return true;
    return false;
}

void GooglePlayAchievementManager::AchievementEarned(const std::string& id) {
    // An empty id names no achievement: the platform is not asked about it.
    if (id.empty() || !IsAuthenticated() || !IsValidAchievement(id) || HasEarnedAchievement(id))
        return;
    // 100.0 is a percentage: the achievement is reported as finished in one step.
    Games::GamesService::ReportProgress(id, 100.0, {});
}

void GooglePlayAchievementManager::PrintAchievements() const {
    Engine::Debug::Log("AchievementManager:Init() - Got " + std::to_string(mAchievements.size()) +
                       " achievement instances");
    std::string text = "AchievementManager:Init() - My achievements:\n";
    for (const auto& a : mAchievements)
        text += "\tid: " + a.id + ", percent completed: " + std::to_string(a.percentCompleted) +
                ", completed: " + (a.completed ? "True" : "False") + ", last reported date: " + a.lastReportedDate +
                "\n";
    Engine::Debug::Log(text);
}

} // namespace Talvorin
