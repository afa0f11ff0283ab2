#pragma once
// What the screens reach of the application manager and of the subsystems above them.
// The application manager installs the real one (UIHost::Get().Set); until then a least default
// serves (no wallet, no sound, the engine's own scene load and quit).

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class AppSaveFileManager;
class CoinPurchaseData;
class ISpecialEvents;

class IUIHost {
public:
    virtual ~IUIHost() = default;

    // ApplicationManager.AppSaveFileMan, CoinData, DialogParent; each may be missing.
    virtual AppSaveFileManager* AppSaveFileMan() = 0;
    virtual const CoinPurchaseData* CoinData() = 0;
    virtual Engine::GameObject* DialogParent() = 0;

    // The sound manager's PlaySFX(name) and PlayMusic (looping, no fade, from the start).
    virtual void PlaySFX(const std::string& name) = 0;
    virtual void PlayMusic(const std::string& clipPath) { (void)clipPath; }

    // ApplicationManager.GotoMainMenu, IsSceneType(NonStory), the pause handler and Quit.
    virtual void GotoMainMenu() = 0;
    virtual bool IsNonStoryScene() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void Quit() = 0;

    // InputBlocker.RequestBlockInput / RequestUnblockInput.
    virtual int RequestBlockInput() = 0;
    virtual void RequestUnblockInput(int token) = 0;

    // The spend-confirmation setting ("PurchaseConfirmToggle").
    virtual bool GetPayConfirmToggle() = 0;
    virtual void SetPayConfirmToggle(bool on) = 0;

    // Neighbours the main menu starts and asks (news, live streams, the story home).
    virtual void ResetNewsCooldown() {}
    virtual void StartGetLobbiesInterval() {}
    virtual void StopGetLobbiesPeriodic() {}
    virtual bool IsActiveStreamExist() { return false; }
    virtual bool IsStoryHomeSettingUp() { return false; }

    // The story tab's remembered state, kept by the story screens: a tab switch forgets the
    // story home's character and the tab's sub-view, leaving the tab saves its sub-view, and
    // log-out resets the tab.
    virtual void ClearStoryTabMemory() {}
    virtual void SaveStoryTabView() {}
    virtual void ResetStoryTab() {}
};

} // namespace Talvorin
