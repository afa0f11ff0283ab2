/*
 * Keeps the three replaceable services behind AppServices in one shared record, each beginning as
 * a default that does next to nothing. The setters swap a pointer, the accessors dereference it,
 * and a reset replaces the whole record. A null passed to a setter becomes the default again,
 * which is why the accessors need no check.
 */
#include "core/AppServices.h"

#include "core/IAppManagers.h"
#include "core/ILoginFlow.h"
#include "core/IStartupServices.h"

#include "core/PlayFabCustomErrors.h"
#include "foundation/Logger.h"

#include "engine/core/ResetRegistry.h"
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

class NoStartup final : public IStartupServices {};

// Until the accounts code installs the login sequence, a login succeeds at once.
class ImmediateLogin final : public ILoginFlow {
public:
    void LogOut() override {}
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(std::function<void(float)> reportProgress,
                                                                         bool) override {
        if (reportProgress)
            reportProgress(1.0f);
        // An empty optional is the success result: no error.
        return Engine::FromResult(std::optional<PlayFab::PlayFabError>());
    }
    bool IsSceneChangedError(const PlayFab::PlayFabError& error) override {
        // Other client-side errors carry the same code, so the message has to match as well.
        return static_cast<int>(error.Error) == PlayFab::kClientSideErrorCode &&
               error.ErrorMessage == PlayFabCustomErrors::SceneChangedMessage;
    }
};

struct Services {
    std::shared_ptr<IAppManagers> managers = std::make_shared<NoManagers>();
    std::shared_ptr<IStartupServices> startup = std::make_shared<NoStartup>();
    std::shared_ptr<ILoginFlow> login = std::make_shared<ImmediateLogin>();
};

// Built on first use, so a setter called during another file's static initialisation still finds
// the record in place.
Services& S() {
    static Services services;
    return services;
}

const Engine::ResetRegistration kReset{"Talvorin.AppServices", [] { S() = Services(); }};

} // namespace

// The references do not keep a service alive: one held across a setter call or a reset may dangle
// once the record drops its share.
IAppManagers& AppServices::Managers() { return *S().managers; }
IStartupServices& AppServices::Startup() { return *S().startup; }
ILoginFlow& AppServices::Login() { return *S().login; }
void AppServices::SetManagers(std::shared_ptr<IAppManagers> managers) {
    S().managers = managers ? std::move(managers) : std::make_shared<NoManagers>();
}
void AppServices::SetStartup(std::shared_ptr<IStartupServices> startup) {
    S().startup = startup ? std::move(startup) : std::make_shared<NoStartup>();
}
void AppServices::SetLogin(std::shared_ptr<ILoginFlow> login) {
    S().login = login ? std::move(login) : std::make_shared<ImmediateLogin>();
}

} // namespace Talvorin
