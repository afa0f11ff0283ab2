/*
 * Supplies the seams for the application managers, the startup services and the login, each
 * created on first call with a default class and shared afterwards. The default managers do
 * nothing and answer false, and the default login finishes at once without an error.
 */
#include "core/seams/AppServices.h"

#include "core/seams/IAppManagers.h"
#include "core/seams/ILoginFlow.h"
#include "core/seams/IStartupServices.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"

#include "engine/core/Tasks.h"

namespace Talvorin {

namespace {

class NoManagers final : public IAppManagers {
public:
    void CreateSaveAndDailyManagers() override {}
    void SetupSound() override {}
    void UpdateKeys() override {}
    bool ExportSessionFile() override { return false; }
    bool CanProcessSaveRequest() override { return false; }
    void ScheduleNotifications() override {}
};

// Relies wholly on the interface's own method bodies, so a pure virtual method added to
// IStartupServices needs an override here.
class NoStartup final : public IStartupServices {};

// The least login: succeeds at once, until the composition root installs the account layer's.
class ImmediateLogin final : public ILoginFlow {
public:
    void LogOut() override {}
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(std::function<void(float)> reportProgress,
                                                                         bool) override {
        // The callback may be empty, and calling an empty std::function would throw.
        if (reportProgress)
            reportProgress(1.0f);
        // An empty optional means the login had no error.
        return Engine::FromResult(std::optional<PlayFab::PlayFabError>());
    }
    bool IsSceneChangedError(const PlayFab::PlayFabError& error) override {
        // Both parts must match: an error with the client-side code but a different message is not
        // a scene change.
        return static_cast<int>(error.Error) == PlayFab::kClientSideErrorCode &&
               error.ErrorMessage == PlayFabCustomErrors::SceneChangedMessage;
    }
};

} // namespace

Seam<IAppManagers>& AppServices::Managers() {
    static auto& seam = Seam<IAppManagers>::Create<NoManagers>("Talvorin.AppServices.Managers");
    return seam;
}

Seam<IStartupServices>& AppServices::Startup() {
    static auto& seam = Seam<IStartupServices>::Create<NoStartup>("Talvorin.AppServices.Startup");
    return seam;
}

Seam<ILoginFlow>& AppServices::Login() {
    static auto& seam = Seam<ILoginFlow>::Create<ImmediateLogin>("Talvorin.AppServices.Login");
    return seam;
}

} // namespace Talvorin
