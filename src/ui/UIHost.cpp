#include "ui/UIHost.h"

#include <set>
#include <string_view>

#include "core/ApplicationManager.h"
#include "core/InputBlocker.h"
#include "core/PlayerPrefConst.h"
#include "core/SceneType.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/GameOverlay.h"

namespace Talvorin {
namespace {

constexpr std::string_view kButtonClick = "buttonClick";

// Asks the application manager and the input blocker where they exist; stands in for the
// rest until the game installs its host.
class DefaultUIHost final : public IUIHost {
public:
    AppSaveFileManager* AppSaveFileMan() override { return nullptr; }
    const CoinPurchaseData* CoinData() override { return nullptr; }

    Engine::GameObject* DialogParent() override
    {
        auto* app = ApplicationManager::Instance();
        if (auto* layer = app ? app->DialogParent() : nullptr; layer && layer->GetComponentInParent<Engine::Canvas>(true))
            return layer;
        if (!mDialogs) {
            auto* canvasObject = Engine::GameObject::Create("@Dialogs");
            canvasObject->AddComponent<Engine::RectTransform>();
            canvasObject->AddComponent<Engine::Canvas>().sortingOrder = 100;
            canvasObject->AddComponent<Engine::CanvasScaler>();
            Engine::Object::DontDestroyOnLoad(canvasObject);
            auto* layer = Engine::GameObject::Create("DialogParent", canvasObject);
            layer->AddComponent<Engine::RectTransform>().Stretch();
            mDialogs = layer;
        }
        return mDialogs.Get();
    }

    void PlaySFX(const std::string&) override {}
    void GotoMainMenu() override
    {
        if (auto* app = ApplicationManager::Instance())
            app->GotoMainMenu();
        else
            Engine::SceneManager::LoadSceneAsync("mainmenu");
    }
    bool IsNonStoryScene() override
    {
        const std::string& scene = Engine::SceneManager::ActiveSceneName();
        if (scene == "title" || scene == "loading" || scene == "mainmenu")
            return true;
        auto* app = ApplicationManager::Instance();
        return !app || app->IsSceneType(SceneType::NonStory);
    }
    // The application manager's Quit writes the session record as a pause does.
    void OnApplicationPause(bool) override {}
    void Quit() override
    {
        if (auto* app = ApplicationManager::Instance())
            app->Quit();
        else
            Engine::Application::Quit();
    }

    int RequestBlockInput() override
    {
        if (auto* blocker = InputBlocker::Instance())
            return blocker->RequestBlockInput();
        if (auto* events = Engine::EventSystem::current())
            events->SetEnabled(false);
        mTokens.insert(mNext);
        return mNext++;
    }
    void RequestUnblockInput(int token) override
    {
        if (auto* blocker = InputBlocker::Instance()) {
            blocker->RequestUnblockInput(token);
            return;
        }
        mTokens.erase(token);
        if (mTokens.empty()) {
            for (auto* events : Engine::GameObject::FindObjectsOfType<Engine::EventSystem>(true))
                events->SetEnabled(true);
        }
    }

    bool GetPayConfirmToggle() override
    {
        return Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, 1) == 1;
    }
    void SetPayConfirmToggle(bool on) override
    {
        Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, on ? 1 : 0);
    }

private:
    Engine::Ref<Engine::GameObject> mDialogs;
    std::set<int> mTokens;
    int mNext = 0;
};

std::shared_ptr<IUIHost>& Current()
{
    static std::shared_ptr<IUIHost> host;
    return host;
}

const Engine::ResetRegistration kReset{"Talvorin.UIHost", [] { Current().reset(); }};

} // namespace

IUIHost& UIHost::Get()
{
    auto& host = Current();
    if (!host)
        host = std::make_shared<DefaultUIHost>();
    return *host;
}

void UIHost::Set(std::shared_ptr<IUIHost> host) { Current() = std::move(host); }

void UIHost::SetBackButtonInteractable(bool bEnable, IBackButtonHandler* handler)
{
    if (auto* overlay = GameOverlayUI())
        overlay->SetBackButtonInteractable(bEnable, handler);
}

GameOverlay* UIHost::GameOverlayUI() { return GameOverlay::Instance(); }

void UIHost::PlayButtonClick() { Get().PlaySFX(std::string(kButtonClick)); }

} // namespace Talvorin
