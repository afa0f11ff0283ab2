#pragma once
// The login sequence with the live side's part in it: once a login succeeds, the player's
// segments are mirrored as Firebase user properties, Firebase learns the player id, the
// notification handlers start and the games platform signs in; a log-out clears the Firebase
// user id. Firebase is touched only when it is ready.

#include <memory>

#include "core/seams/ILoginFlow.h"

namespace Talvorin {

class GooglePlayAchievementManager;
class NotificationAndroidImpl;

class LiveOpsLoginFlow final : public ILoginFlow {
public:
    static constexpr std::size_t kUserPropertyValueLength = 36;

    LiveOpsLoginFlow(std::shared_ptr<ILoginFlow> login, std::shared_ptr<NotificationAndroidImpl> notifications,
                     std::shared_ptr<GooglePlayAchievementManager> achievements)
        : mLogin(std::move(login)), mNotifications(std::move(notifications)), mAchievements(std::move(achievements)) {}

    void LogOut() override;
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(std::function<void(float)> reportProgress,
                                                                         bool showLoadingBar) override;
    bool IsSceneChangedError(const PlayFab::PlayFabError& error) override { return mLogin->IsSceneChangedError(error); }

    // Each of the player's backend segments as a user property: the sanitized name, the id cut
    // to 36 characters.
    static void MirrorPlayerSegments();

private:
    void OnLoggedIn();

    std::shared_ptr<ILoginFlow> mLogin;
    std::shared_ptr<NotificationAndroidImpl> mNotifications;
    std::shared_ptr<GooglePlayAchievementManager> mAchievements;
};

} // namespace Talvorin
