#include "backend/BackendServices.h"

#include "backend/IBackendDialogs.h"
#include "backend/IBackendScenes.h"
#include "backend/IBackendSession.h"
#include "backend/PlayFabCustomErrors.h"

#include "core/LocalizationManager.h"
#include "foundation/Logger.h"
#include "sdk/playfab/PlayFabClientAPI.h"

#include "engine/core/ResetRegistry.h"
#include "engine/tween/Tweens.h"

namespace Talvorin {

namespace {

// Until the session owner is installed: log-out forgets the credentials, a login cannot run.
class DefaultSession final : public IBackendSession {
public:
    void LogOut() override { PlayFab::PlayFabClientAPI::ForgetAllCredentials(); }
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(bool) override
    {
        Logger::LogWarning("No login sequence is installed");
        return Engine::FromResult(std::optional<PlayFab::PlayFabError>(PlayFabCustomErrors::NotLoggedInError()));
    }
};

class NoDialog final : public IBackendNoButtonDialog {
public:
    void Shutdown() override {}
};

// Without the screen framework a dialog is only logged and counts as pressed at once.
class DefaultDialogs final : public IBackendDialogs {
public:
    Engine::Task<void> ShowModal(const BackendModal& modal) override
    {
        Logger::LogWarning("Dialog: " + (modal.bodyIsKey ? GetText(modal.body) : modal.body));
        return Engine::CompletedTask();
    }
    std::shared_ptr<IBackendNoButtonDialog> ShowNoButtonDialog(const std::string& key) override
    {
        Logger::LogWarning("Notice: " + GetText(key));
        return std::make_shared<NoDialog>();
    }
    std::string GetText(const std::string& key) override
    {
        if (auto* localization = LocalizationManager::Instance())
            return localization->GetText(key, DataBase::Common);
        return "::" + key;
    }
    void PushInputEnable() override {}
    void PopInputEnable() override {}
    void PauseAllTweens() override { Engine::Tweens::PauseAll(); }
    void PlayAllTweens() override { Engine::Tweens::PlayAll(); }
};

class DefaultScenes final : public IBackendScenes {
public:
    std::string ActiveSceneName() override { return {}; }
    void LoadSceneDirect(const std::string& sceneName) override
    {
        Logger::LogWarning("No scene manager is installed to load " + sceneName);
    }
};

struct Services {
    std::shared_ptr<IBackendSession> session = std::make_shared<DefaultSession>();
    std::shared_ptr<IBackendDialogs> dialogs = std::make_shared<DefaultDialogs>();
    std::shared_ptr<IBackendScenes> scenes = std::make_shared<DefaultScenes>();
};

Services& State()
{
    static Services services;
    return services;
}

const Engine::ResetRegistration kReset{"Talvorin.BackendServices", [] { State() = Services{}; }};

template <class T, class TDefault>
void Install(std::shared_ptr<T>& slot, std::shared_ptr<T> value)
{
    slot = value ? std::move(value) : std::make_shared<TDefault>();
}

} // namespace

IBackendSession& BackendServices::Session()
{
    return *State().session;
}

IBackendDialogs& BackendServices::Dialogs()
{
    return *State().dialogs;
}

IBackendScenes& BackendServices::Scenes()
{
    return *State().scenes;
}

void BackendServices::SetSession(std::shared_ptr<IBackendSession> session)
{
    Install<IBackendSession, DefaultSession>(State().session, std::move(session));
}

void BackendServices::SetDialogs(std::shared_ptr<IBackendDialogs> dialogs)
{
    Install<IBackendDialogs, DefaultDialogs>(State().dialogs, std::move(dialogs));
}

void BackendServices::SetScenes(std::shared_ptr<IBackendScenes> scenes)
{
    Install<IBackendScenes, DefaultScenes>(State().scenes, std::move(scenes));
}

} // namespace Talvorin
