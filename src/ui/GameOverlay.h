/*
 * Declares one component that joins three things: public Refs to the parts a template builds,
 * timing and easing values for its slides, and a private RunState with what is going on at the
 * moment. Callers reach it through Instance() or, for the key timer and text feedback, through
 * IWalletOverlay. Requests to show or hide the header go through ToggleHeader, and its progress is
 * read back as a HeaderAnimState.
 */
#pragma once
// The persistent header across the top of every screen: the wallet, the back and settings
// buttons, feedback banners, and its menu and story looks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/AssetPaths.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "save/IWalletOverlay.h"
#include "ui/HeaderAnimState.h"
#include "ui/HeaderType.h"
#include "ui/QueuedFeebackInfo.h"
#include "ui/UIBase.h"

namespace Talvorin {

class AppSaveFileManager;
class IBackButtonHandler;

class GameOverlay : public Engine::Cloneable<GameOverlay, UIBase>, public IWalletOverlay {
public:
    static constexpr const char* kTemplatePath = AssetPaths::kGameOverlayTemplate;
    static GameOverlay* Instance();

    Engine::Ref<Engine::RectTransform> HeaderMM;
    Engine::Ref<Engine::RectTransform> HeaderStory;
    Engine::Ref<Engine::Button> DebugBtn;
    Engine::Ref<Engine::Button> FastForwardBtn;
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<Engine::Button> SettingsBtn;
    Engine::Ref<Engine::Button> ToggleOverlayBtn;
    Engine::Ref<Engine::TextLabel> CoinText;
    Engine::Ref<Engine::TextLabel> KeyText;
    Engine::Ref<Engine::TextLabel> keyTimerText;
    Engine::Ref<Engine::GameObject> keyTimerGroup;
    Engine::Ref<Engine::RectTransform> coinTarget;
    Engine::Ref<Engine::CanvasGroup> wallet;
    Engine::Ref<Engine::CanvasGroup> OverlayContents;
    Engine::Ref<Engine::RectTransform> OverlayContentsPanel;
    Engine::Ref<Engine::RectTransform> AnimatedHeaderBG;
    float HeaderSlideInTime = 0.3f;
    float HeaderSlideOutTime = 0.3f;
    Engine::Ease HeaderEaseIn = Engine::Ease::OutCubic;
    Engine::Ease HeaderEaseOut = Engine::Ease::InCubic;
    Engine::Ref<Engine::GameObject> LeftRightBtnPanel;
    Engine::Ref<Engine::Button> LeftButton;
    Engine::Ref<Engine::Button> RightButton;
    Engine::Ref<Engine::TextLabel> DebugOutput;
    Engine::Ref<Engine::Button> textLogBtn;
    Engine::Ref<Engine::RectTransform> textLogBtnParent;
    Engine::Ref<Engine::TextLabel> FeedbackText;
    Engine::Ref<Engine::TextLabel> FeedbackTextKeys;
    Engine::Ref<Engine::RectTransform> MoneyBanner;
    Engine::Ref<Engine::RectTransform> KeyBanner;
    float SlideInTime = 0.5f;
    float SlideOutTime = 0.5f;
    float BannerShowTime = 1.0f;
    // The reverse of the header's pair: EaseIn is InCubic, which starts slowly and speeds up,
    // where HeaderEaseIn is OutCubic, which starts fast and settles. Copying one pair over the
    // other changes how the motion feels.
    Engine::Ease EaseIn = Engine::Ease::InCubic;
    Engine::Ease EaseOut = Engine::Ease::OutCubic;

    // True when the settings dialog opens, false when it closes.
    Engine::Event<bool> OnSettingsChanged;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Initialize() override;
    void Shutdown() override;

    void UpdateHeaderUIText();
    void UpdateKeyTimer(const std::string& text) override;
    void ShowFeedbackText(std::optional<QueuedFeebackInfo> feedbackInfo, std::function<void()> callback);
    void ShowFeedbackText(const std::string& text, IAPItemType type, std::function<void()> callback) override;
    // Raises a flag and counts nothing, so two pauses in a row are no deeper than one.
    void PauseCoinEvents() { mRun.coinEventsPaused = true; }
    void ResumeCoinEvents();

    void UpdateHeaderImage(HeaderType type);
    void ToggleHeader(bool bShowHeader, bool bInstant);
    // Passes the stowed state as the wish to show: a hidden header is asked to appear and a
    // showing one to leave, both animated. A call while the header is still sliding up turns it
    // round, since that state already counts as stowed.
    void ToggleHeader() { ToggleHeader(IsHeaderStowed(), false); }
    bool IsHeaderStowed() const;
    HeaderAnimState HeaderState() const { return mRun.mHeaderAnimState; }
    void EnableToggleHeader(bool bEnable);
    void HideWallet(bool hide);
    void HideHeaderPopups(bool hide);

    void SetBackButtonInteractable(bool bEnable, IBackButtonHandler* handler);
    // The handler is stored as a Ref to a Component although the interface is not one, so only a
    // handler that is also a component can be kept and found again here.
    IBackButtonHandler* BackButtonHandler() const;
    void GoBack();

    void EnableTextLogBtn(bool isEnabled);
    void EnableFastForwardButton(bool bFlag);
    bool IsFastForwardEnabled() const;
    void ShowLeftRightDebugButtons(bool bEnable, std::function<void()> leftBtnAction,
                                   std::function<void()> rightBtnAction);
    void DisplayDebugText(const std::string& text);
    void OpenDebugMenu();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void OpenSettings();
    void Unsubscribe();

    // What the overlay is doing now; a copy of the overlay starts fresh.
    struct RunState {
        // Weak: a screen destroyed without shutting down never leaves a dangling handler.
        Engine::Ref<Engine::Component> backButtonHandler;
        Engine::Sequence moneyBannerTween;
        Engine::Sequence animatedHeaderTween;
        bool hideAfterFeedback = false;
        // Matches the template, which places the bar and its contents at offset 0, fully in view.
        HeaderAnimState mHeaderAnimState = HeaderAnimState::HeaderShowing;
        bool coinEventsPaused = false;
        // Room for one waiting message: storing a second replaces the first.
        std::optional<QueuedFeebackInfo> queuedFeedbackInfo;
        // A plain pointer, so unlike the Ref above it does not notice when the save manager is
        // destroyed and has to be reset by hand.
        AppSaveFileManager* wallet = nullptr;
        std::uint64_t walletToken = 0;
        std::uint64_t sceneToken = 0;
        bool sceneSubscribed = false;
        std::vector<Engine::UIEvent<>::Token> clickTokens;
        // Kept apart from clickTokens so that this one listener can come and go by itself.
        std::optional<Engine::UIEvent<>::Token> fastForwardToken;

        RunState() = default;
        // Copies nothing on purpose: with no initialiser list the members take their defaults, so
        // a clone holds no handler and no tokens. Copied tokens would let two overlays lay claim
        // to the same subscriptions.
        RunState(const RunState&) {}
        // Assignment leaves the target's own running state as it was; it does not reset it.
        RunState& operator=(const RunState&) { return *this; }
    };
    RunState mRun;
};

} // namespace Talvorin
