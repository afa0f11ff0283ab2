#pragma once
// The login sequence from the title screen to a logged-in player with loaded records: this
// device's id, then an id the maker's apps share, else the picker; then segments, the server
// clock, the cloud records, the link prompt and reward, the transfer record and the update check.
// One sequence runs at a time; every caller meanwhile waits for it.

#include "account/CommonLoginInfo.h"
#include "account/LoginType.h"
#include "backend/PlayFabHelpers.h"

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorin {

class AppSaveFileManager;

class LoginHelper {
public:
    using OptionalError = std::optional<PlayFab::PlayFabError>;

    static constexpr const char* kStorePageUrl = "https://mirelo.example.com/store";

    static Engine::Task<OptionalError> InitiateLoginFlow(std::function<void(float)> reportProgress,
                                                         bool showLoadingBar);
    static void LogOut();
    // Raised at the end of every login sequence that succeeded (features start their own
    // backend work from it).
    static Engine::Event<>& LoginCompleted();
    static bool IsRunning();

    // The app record the link reward goes into; none grants nothing.
    static void SetAppRecords(std::function<AppSaveFileManager*()> app);
    static void CheckFoRecoverableAccountAndRewardCoins();

    static Engine::Task<OptionalError> DoGetPlayerSegments();
    static Engine::Task<OptionalError> DoFrictionLessLogin();
    static Engine::Task<OptionalError> DoFrictionLessSharedLogin();
    static Engine::Task<OptionalError> DoInteractiveLogin();
    static Engine::Task<CommonLoginInfo> TryLogin(LoginType playfabType);
    static Engine::Task<OptionalError> TryLinkRecoverableAccount();
    static Engine::Task<OptionalError> DoInteractiveLink();
    static Engine::Task<bool> ContinueWithoutLinkingPopup();
    static Engine::Task<void> LinkingNavigationInfo();
    static Engine::Task<OptionalError> DoGetPublisherData();

private:
    static Engine::Task<OptionalError> DoLoginFlow(std::function<void(float)> reportProgress);
    static Engine::Task<OptionalError> RunLoginFlow(std::uint64_t run, std::function<void(float)> reportProgress,
                                                    bool showLoadingBar);
};

} // namespace Talvorin
