/*
 * Answers the screens' requests by passing them to the application's singletons, with small
 * fallbacks where one is absent. The singletons are looked up on each call instead of being
 * stored, so a manager that appears later is picked up. The host's own state is the parsed price
 * table, a dialog layer made on demand and the tokens of its own input blocking.
 */
#include "ui/ApplicationUIHost.h"

#include "core/app/ApplicationManager.h"
#include "core/app/InputBlocker.h"
#include "core/app/PlayerPrefConst.h"
#include "core/app/SceneType.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/SFXManager.h"

namespace Talvorin {

const CoinPurchaseData* ApplicationUIHost::CoinData() {
    // The flag is set once the asset has loaded, even if parsing failed: an unreadable table is
    // not parsed again, while a missing asset is tried again on the next call.
    if (!mCoinDataRead) {
        if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(CoinPurchaseData::kAssetPath)) {
            mCoinData = CoinPurchaseData::FromJson(asset->text);
            mCoinDataRead = true;
        }
    }
    return mCoinData ? &*mCoinData : nullptr;
}

Engine::GameObject* ApplicationUIHost::DialogParent() {
    auto* app = ApplicationManager::Instance();
    if (auto* layer = app ? app->DialogParent() : nullptr; layer && layer->GetComponentInParent<Engine::Canvas>(true))
        return layer;
    // Made once and kept across scene loads; a later call makes a new one only if the reference
    // has become empty.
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

void ApplicationUIHost::GotoMainMenu() {
    if (auto* app = ApplicationManager::Instance())
        app->GotoMainMenu();
    else
        Engine::SceneManager::LoadSceneAsync("mainmenu");
}

bool ApplicationUIHost::IsNonStoryScene() {
    // The built-in scenes are never story scenes, whatever the catalogue knows.
    const std::string& scene = Engine::SceneManager::ActiveSceneName();
    if (scene == "title" || scene == "loading" || scene == "mainmenu")
        return true;
    auto* app = ApplicationManager::Instance();
    // Without a manager there is no catalogue to ask, so the scene counts as non-story.
    return !app || app->IsSceneType(SceneType::NonStory);
}

void ApplicationUIHost::OnApplicationPause(bool paused) {
    if (auto* app = ApplicationManager::Instance())
        app->OnApplicationPause(paused);
}

void ApplicationUIHost::Quit() {
    if (auto* app = ApplicationManager::Instance())
        app->Quit();
    else
        Engine::Application::Quit();
}

int ApplicationUIHost::RequestBlockInput() {
    if (auto* blocker = InputBlocker::Instance())
        return blocker->RequestBlockInput();
    if (auto* events = Engine::EventSystem::current())
        events->SetEnabled(false);
    // Each request gets its own number, starting at 0. With 0 and 1 both held, releasing 0 leaves
    // 1 in the set and input stays off until that is released too.
    mTokens.insert(mNext);
    return mNext++;
}

void ApplicationUIHost::RequestUnblockInput(int token) {
    if (auto* blocker = InputBlocker::Instance()) {
        blocker->RequestUnblockInput(token);
        return;
    }
    mTokens.erase(token);
    if (mTokens.empty()) {
        // A disabled event system may no longer be the current one, so the systems are searched
        // for instead.
        for (auto* events : Engine::GameObject::FindObjectsOfType<Engine::EventSystem>(true))
            events->SetEnabled(true);
    }
}

bool ApplicationUIHost::GetPayConfirmToggle() {
    if (auto* app = ApplicationManager::Instance())
        return app->GetPayConfirmToggle();
    // A preference that was never stored reads as 1, so purchase confirmation is on by default.
    return Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, 1) == 1;
}

void ApplicationUIHost::SetPayConfirmToggle(bool on) {
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, on ? 1 : 0);
}

void ApplicationUIHost::PlaySFX(const std::string& name) {
    if (SFXManager* sound = SFXManager::Instance())
        sound->PlaySFX(name);
}

void ApplicationUIHost::PlayMusic(const std::string& clipPath) {
    if (SFXManager* sound = SFXManager::Instance())
        sound->PlayMusic(clipPath, true, 0, 0);
}

} // namespace Talvorin
