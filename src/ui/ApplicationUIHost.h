#pragma once
// The screens' host in the running game: the application manager, its dialog layer and the
// input blocker where they exist, the wallet and price table it is given, and least stand-ins
// for the rest; sounds go to the application's sound manager (SFXManager) while one exists.

#include <optional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/CoinPurchaseData.h"
#include "ui/IUIHost.h"

namespace Talvorin {

class ApplicationUIHost : public IUIHost {
public:
    explicit ApplicationUIHost(AppSaveFileManager* wallet = nullptr) : mWallet(wallet) {}

    AppSaveFileManager* AppSaveFileMan() override { return mWallet; }
    void SetAppSaveFileMan(AppSaveFileManager* wallet) { mWallet = wallet; }
    // The table of the shipped bundles, read on first use.
    const CoinPurchaseData* CoinData() override;
    // The application manager's layer when it lies in a canvas, else a persistent one of ours.
    Engine::GameObject* DialogParent() override;

    void PlaySFX(const std::string& name) override;
    void PlayMusic(const std::string& clipPath) override;
    void GotoMainMenu() override;
    bool IsNonStoryScene() override;
    // The application manager's pause handler; its Quit does not repeat it.
    void OnApplicationPause(bool paused) override;
    void Quit() override;
    int RequestBlockInput() override;
    void RequestUnblockInput(int token) override;
    bool GetPayConfirmToggle() override;
    void SetPayConfirmToggle(bool on) override;

private:
    AppSaveFileManager* mWallet = nullptr;
    std::optional<CoinPurchaseData> mCoinData;
    bool mCoinDataRead = false;
    Engine::Ref<Engine::GameObject> mDialogs;
    std::set<int> mTokens; // only without an input blocker
    int mNext = 0;
};

} // namespace Talvorin
