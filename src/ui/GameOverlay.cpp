/*
 * Runs the header bar over the scenes: coin and key counts, a sliding feedback banner, the menu
 * and story header images, and the buttons. Awake claims the instance slot and Initialize hooks up
 * the save file and the buttons. After that a save change refreshes the counts, and a scene load
 * picks the header image and stows or shows the bar. The running state and tween handles sit in
 * mRun. Banner and bar depend on each other: a hide asked for while a banner is active waits until
 * that banner has ended.
 */
#include "ui/GameOverlay.h"
#include "ui/MessageBox.h"

#include "core/app/ApplicationManager.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/IBackButtonHandler.h"
#include "ui/StoryDialogInput.h"
#include "ui/UIHost.h"

namespace Talvorin {
namespace {

// A function-local static, so the slot is constructed on first use, whatever the order in which
// static objects are set up.
Engine::Ref<GameOverlay>& InstanceSlot() {
    static Engine::Ref<GameOverlay> instance;
    return instance;
}

const Engine::ResetRegistration kReset{"Talvorin.GameOverlay", [] { InstanceSlot() = nullptr; }};

// Anchored y of the stowed header; the shown header sits at 0.
constexpr float kStowedY = 60.0f;
// The key count gives way to this sprite while the free-keys event runs.
constexpr const char* kInfiniteKeysSprite = "<sprite=\"rewards\" index=6>";

// Moves x and reads y afresh at each step, so another change to y during the tween is kept. The
// rect is tested each time because it may be gone before the tween ends.
Engine::Tween AnchoredX(const Engine::Ref<Engine::RectTransform>& rect, float x, float duration) {
    return Engine::Tweens::To([rect] { return rect ? rect->anchoredPosition().x : 0.0f; },
                              [rect](float v) {
                                  if (rect)
                                      rect->SetAnchoredPosition({v, rect->anchoredPosition().y});
                              },
                              x, duration);
}

Engine::Tween AnchoredY(const Engine::Ref<Engine::RectTransform>& rect, float y, float duration) {
    return Engine::Tweens::To([rect] { return rect ? rect->anchoredPosition().y : 0.0f; },
                              [rect](float v) {
                                  if (rect)
                                      rect->SetAnchoredPosition({rect->anchoredPosition().x, v});
                              },
                              y, duration);
}

// The object argument is evaluated before ref is tested here, so callers pass it through a
// conditional instead of dereferencing an empty reference.
void SetActive(const Engine::RefBase& ref, Engine::GameObject* object, bool active) {
    if (ref && object)
        object->SetActive(active);
}

} // namespace

// Null before an overlay has awoken and after the current one is destroyed.
GameOverlay* GameOverlay::Instance() { return InstanceSlot().Get(); }

void GameOverlay::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(HeaderMM, HeaderStory, DebugBtn, FastForwardBtn, BackBtn, SettingsBtn, ToggleOverlayBtn, CoinText,
                  KeyText, keyTimerText, keyTimerGroup, coinTarget, wallet, OverlayContents, OverlayContentsPanel,
                  AnimatedHeaderBG, LeftRightBtnPanel, LeftButton, RightButton, DebugOutput, textLogBtn,
                  textLogBtnParent, FeedbackText, FeedbackTextKeys, MoneyBanner, KeyBanner);
}

void GameOverlay::Awake() {
    // The overlay that awoke last holds the slot.
    InstanceSlot() = this;
    Initialize();
}

void GameOverlay::OnDestroy() {
    Shutdown();
    mRun.moneyBannerTween.Kill();
    mRun.animatedHeaderTween.Kill();
    // Clears the slot only if it is still this overlay's, so a newer one that has taken it stays
    // registered.
    if (InstanceSlot().Get() == this)
        InstanceSlot() = nullptr;
}

// The flag allows one subscription at a time; OnDisable uses the stored token to end it.
void GameOverlay::OnEnable() {
    if (mRun.sceneSubscribed)
        return;
    mRun.sceneToken = Engine::SceneManager::sceneLoaded().Subscribe([this](Engine::Scene&) {
        // Scene loads are ignored while the overlay is enabled but not initialized, for example
        // after Shutdown.
        if (mbInit)
            UpdateHeaderImage(HeaderType::AutoDetect);
    });
    mRun.sceneSubscribed = true;
}

void GameOverlay::OnDisable() {
    if (!mRun.sceneSubscribed)
        return;
    Engine::SceneManager::sceneLoaded().Unsubscribe(mRun.sceneToken);
    mRun.sceneSubscribed = false;
}

void GameOverlay::Initialize() {
    // A second pass would add the save and click listeners again.
    if (mbInit)
        return;
    if (auto* appSave = UIHost::Get()->AppSaveFileMan()) {
        // The pointer is kept beside its token so that Unsubscribe can compare it with the host's
        // current save manager before touching it.
        mRun.wallet = appSave;
        mRun.walletToken = appSave->OnSaveFileChanged.Subscribe([this] { UpdateHeaderUIText(); });
    }
    // Hidden for now; UpdateHeaderImage below shows it again in a story scene.
    SetActive(textLogBtnParent, textLogBtnParent ? &textLogBtnParent->gameObject() : nullptr, false);
    SetActive(DebugBtn, DebugBtn ? &DebugBtn->gameObject() : nullptr, ApplicationManager::DebugMan() != nullptr);
    if (BackBtn)
        mRun.clickTokens.push_back(BackBtn->onClick.AddListener([this] { GoBack(); }));
    if (SettingsBtn)
        mRun.clickTokens.push_back(SettingsBtn->onClick.AddListener([this] { OpenSettings(); }));
    if (ToggleOverlayBtn)
        mRun.clickTokens.push_back(ToggleOverlayBtn->onClick.AddListener([this] { ToggleHeader(); }));
    if (textLogBtn)
        mRun.clickTokens.push_back(textLogBtn->onClick.AddListener([] { StoryDialogInput::Get()->ToggleTextLog(); }));
    if (DebugBtn && ApplicationManager::DebugMan())
        mRun.clickTokens.push_back(DebugBtn->onClick.AddListener([this] { OpenDebugMenu(); }));
    Show();
    UpdateHeaderUIText();
    UpdateHeaderImage(HeaderType::AutoDetect);
    mbInit = true;
}

// Clearing mbInit lets Initialize wire things up again. OnDestroy also comes through here, and
// after an earlier Shutdown the wallet pointer is null and the token list empty.
void GameOverlay::Shutdown() {
    Unsubscribe();
    mbInit = false;
    UIBase::Shutdown();
}

void GameOverlay::Unsubscribe() {
    // A wallet the host no longer hands out may be gone already (the managers go before the
    // scene objects when the process is torn down).
    if (mRun.wallet && mRun.wallet == UIHost::Get()->AppSaveFileMan())
        mRun.wallet->OnSaveFileChanged.Unsubscribe(mRun.walletToken);
    mRun.wallet = nullptr;
    std::size_t i = 0;
    for (auto* button : {BackBtn.Get(), SettingsBtn.Get(), ToggleOverlayBtn.Get(), DebugBtn.Get()}) {
        if (button && i < mRun.clickTokens.size())
            button->onClick.RemoveListener(mRun.clickTokens[i++]);
    }
    mRun.clickTokens.clear();
}

// Writes the counts from the save file. While coin events are paused the coin number keeps its old
// value, but the keys are still updated. With 3 keys and a keysMax of 5 the key label reads "3/5".
void GameOverlay::UpdateHeaderUIText() {
    auto* appSave = UIHost::Get()->AppSaveFileMan();
    if (!appSave)
        return;
    if (!mRun.coinEventsPaused && CoinText)
        CoinText->SetText(std::to_string(appSave->Coins()));
    if (!KeyText)
        return;
    if (SaveServices::SpecialEvents()->IsEventActive(SpecialEventTypes::InfiniteKeys))
        KeyText->SetText(kInfiniteKeysSprite);
    else
        KeyText->SetText(std::to_string(appSave->Keys()) + "/" + std::to_string(appSave->Tuning().keysMax));
}

// An unchanged text returns early and leaves the group as it is. A new empty text hides the timer
// group, and any other new text shows it.
void GameOverlay::UpdateKeyTimer(const std::string& text) {
    if (!keyTimerText || keyTimerText->text() == text)
        return;
    keyTimerText->SetText(text);
    if (keyTimerGroup)
        keyTimerGroup->SetActive(!text.empty());
}

void GameOverlay::ShowFeedbackText(const std::string& text, IAPItemType type, std::function<void()> callback) {
    ShowFeedbackText(QueuedFeebackInfo{text, type}, std::move(callback));
}

// Shows one banner: slide in, hold, slide out, then callback. While coin events are paused the
// banner is queued for ResumeCoinEvents instead.
void GameOverlay::ShowFeedbackText(std::optional<QueuedFeebackInfo> feedbackInfo, std::function<void()> callback) {
    if (!feedbackInfo)
        return;
    if (mRun.coinEventsPaused) {
        // Only the latest banner is kept, without its end action.
        mRun.queuedFeedbackInfo = std::move(feedbackInfo);
        return;
    }
    // Both banners share this one handle, so a new message stops the one in progress.
    mRun.moneyBannerTween.Kill();
    // Types other than Coins use the key banner and its label.
    const bool coins = feedbackInfo->mType == IAPItemType::Coins;
    auto banner = coins ? MoneyBanner : KeyBanner;
    auto label = coins ? FeedbackText : FeedbackTextKeys;
    if (label)
        label->SetText(feedbackInfo->mText);
    // The label is already set at this point; with no banner to move, callback runs at once.
    if (!banner) {
        if (callback)
            callback();
        return;
    }
    Engine::Ref<GameOverlay> self = this;
    // The banner moves left by its own width and back: one 300 wide goes to x = -300, waits
    // BannerShowTime and returns to 0.
    const float width = banner->rect().width;
    mRun.moneyBannerTween = Engine::Tweens::Sequence();
    mRun.moneyBannerTween.Append(AnchoredX(banner, -width, SlideInTime).SetEase(EaseIn))
        .AppendInterval(BannerShowTime)
        .Append(AnchoredX(banner, 0.0f, SlideOutTime).SetEase(EaseOut))
        .AppendCallback([self, callback = std::move(callback)] {
            // Comes before the self test, so the caller's callback runs even if the overlay is
            // gone by then.
            if (callback)
                callback();
            if (!self)
                return;
            // The handle must be emptied before ToggleHeader below, which would otherwise find a
            // banner still active and put the hide off again.
            self->mRun.moneyBannerTween = {};
            if (self->mRun.hideAfterFeedback) {
                self->mRun.hideAfterFeedback = false;
                if (!self->IsHeaderStowed())
                    self->ToggleHeader(false, false);
            }
        });
}

void GameOverlay::ResumeCoinEvents() {
    if (!mRun.coinEventsPaused)
        return;
    // Must be cleared first: UpdateHeaderUIText skips the coins and ShowFeedbackText queues again
    // while it is set.
    mRun.coinEventsPaused = false;
    UpdateHeaderUIText();
    if (mRun.queuedFeedbackInfo) {
        auto info = std::move(mRun.queuedFeedbackInfo);
        // Moving from an optional leaves it engaged, so without the reset the same banner would
        // count as queued at the next resume.
        mRun.queuedFeedbackInfo.reset();
        ShowFeedbackText(std::move(info), {});
    }
}

// Story forces the story header, AutoDetect asks the host about the scene, and other types give
// the menu header. Each call that finds both images also clears the text log.
void GameOverlay::UpdateHeaderImage(HeaderType type) {
    if (!HeaderMM || !HeaderStory)
        return;
    bool story = type == HeaderType::Story;
    if (type == HeaderType::AutoDetect)
        story = !UIHost::Get()->IsNonStoryScene();
    StoryDialogInput::Get()->ClearTextLog();
    HeaderStory->gameObject().SetActive(story);
    HeaderMM->gameObject().SetActive(!story);
    EnableTextLogBtn(story); // the log belongs to the story scenes
    // Story scenes get a stowed header and the others a shown one, moved without animation and
    // only when the state differs.
    if (story && !IsHeaderStowed())
        ToggleHeader(false, true);
    else if (!story && IsHeaderStowed())
        ToggleHeader(true, true);
}

// Goes by where the header is heading: it counts as stowed from the start of the upward slide and
// as shown from the start of the downward one.
bool GameOverlay::IsHeaderStowed() const {
    return mRun.mHeaderAnimState == HeaderAnimState::HeaderSlidingUp ||
           mRun.mHeaderAnimState == HeaderAnimState::HeaderHiding;
}

// Despite the name it does not flip the state but moves the header to the one asked for.
void GameOverlay::ToggleHeader(bool bShowHeader, bool bInstant) {
    // A new request replaces a hide that was still waiting for a banner.
    mRun.hideAfterFeedback = false;
    // The banner's end callback carries out the postponed hide, and does so animated even if
    // bInstant was set here.
    if (!bShowHeader && mRun.moneyBannerTween.IsActive()) {
        mRun.hideAfterFeedback = true;
        return;
    }
    // Stops a slide under way; the new one starts from the position and alpha reached so far.
    mRun.animatedHeaderTween.Kill();
    mRun.mHeaderAnimState = bShowHeader ? HeaderAnimState::HeaderSlidingDown : HeaderAnimState::HeaderSlidingUp;
    const float duration = bInstant ? 0.0f : (bShowHeader ? HeaderSlideInTime : HeaderSlideOutTime);
    const Engine::Ease ease = bShowHeader ? HeaderEaseIn : HeaderEaseOut;
    const float y = bShowHeader ? 0.0f : kStowedY;
    // No clicks on the contents during the slide in either direction; the end callback allows them
    // again if the header is shown.
    if (OverlayContents)
        OverlayContents->interactable = false;
    auto contents = OverlayContents;
    mRun.animatedHeaderTween = Engine::Tweens::Sequence();
    // The three tweens are inserted at time 0 and share one duration, so background, panel and
    // alpha change together and the appended callback follows them.
    mRun.animatedHeaderTween.Insert(0, AnchoredY(AnimatedHeaderBG, y, duration).SetEase(ease))
        .Insert(0, AnchoredY(OverlayContentsPanel, y, duration).SetEase(ease))
        .Insert(0, Engine::Tweens::To([contents] { return contents ? contents->alpha : 0.0f; },
                                      [contents](float a) {
                                          if (contents)
                                              contents->alpha = a;
                                      },
                                      bShowHeader ? 1.0f : 0.0f, duration)
                       .SetEase(ease));
    Engine::Ref<GameOverlay> self = this;
    mRun.animatedHeaderTween.AppendCallback([self, bShowHeader] {
        if (!self)
            return;
        if (self->OverlayContents)
            self->OverlayContents->interactable = bShowHeader;
        self->mRun.animatedHeaderTween = {};
        self->mRun.mHeaderAnimState = bShowHeader ? HeaderAnimState::HeaderShowing : HeaderAnimState::HeaderHiding;
    });
}

void GameOverlay::EnableToggleHeader(bool bEnable) {
    if (ToggleOverlayBtn)
        ToggleOverlayBtn->gameObject().SetActive(bEnable);
}

void GameOverlay::HideWallet(bool hide) {
    if (wallet)
        wallet->gameObject().SetActive(!hide);
}

void GameOverlay::HideHeaderPopups(bool hide) {
    HideWallet(hide);
    if (SettingsBtn)
        SettingsBtn->gameObject().SetActive(!hide);
}

// Sets the handler along with the button state, so passing null removes the earlier handler.
// Without a back button neither is changed.
void GameOverlay::SetBackButtonInteractable(bool bEnable, IBackButtonHandler* handler) {
    if (!BackBtn)
        return;
    // Kept as a component reference, which needs a handler that is also an Engine::Component. For
    // another kind the cast gives null, and GoBack then takes the main menu route.
    mRun.backButtonHandler = dynamic_cast<Engine::Component*>(handler);
    BackBtn->SetInteractable(bEnable);
}

IBackButtonHandler* GameOverlay::BackButtonHandler() const {
    return dynamic_cast<IBackButtonHandler*>(mRun.backButtonHandler.Get());
}

// The handler is asked first; the main menu follows when there is none or its Back() returns
// false.
void GameOverlay::GoBack() {
    UIHost::PlayButtonClick();
    auto* handler = BackButtonHandler();
    if (!handler || !handler->Back())
        UIHost::Get()->GotoMainMenu();
}

// Listeners of OnSettingsChanged get true when the dialog is opened and false from the callback
// handed to it. That callback holds a reference and tests it, because the overlay may be gone by
// then.
void GameOverlay::OpenSettings() {
    UIHost::PlayButtonClick();
    Engine::Ref<GameOverlay> self = this;
    MessageBox::ShowSettingsDialog([self] {
        if (self)
            self->OnSettingsChanged.Invoke(false);
    });
    OnSettingsChanged.Invoke(true);
}

void GameOverlay::EnableTextLogBtn(bool isEnabled) {
    if (textLogBtnParent)
        textLogBtnParent->gameObject().SetActive(isEnabled);
}

void GameOverlay::EnableFastForwardButton(bool bFlag) {
    if (!FastForwardBtn)
        return;
    // The old listener goes first, so enabling twice still leaves one and a click sets the
    // next-line flag once.
    if (mRun.fastForwardToken) {
        FastForwardBtn->onClick.RemoveListener(*mRun.fastForwardToken);
        mRun.fastForwardToken.reset();
    }
    if (bFlag)
        mRun.fastForwardToken = FastForwardBtn->onClick.AddListener([] { StoryDialogInput::Get()->SetNextLineFlag(); });
    FastForwardBtn->gameObject().SetActive(bFlag);
}

bool GameOverlay::IsFastForwardEnabled() const { return FastForwardBtn && FastForwardBtn->gameObject().activeSelf(); }

// Shows the panel and adds the given actions, where an empty action adds no listener. Disabling
// removes all click listeners of both buttons, not just those added here.
void GameOverlay::ShowLeftRightDebugButtons(bool bEnable, std::function<void()> leftBtnAction,
                                            std::function<void()> rightBtnAction) {
    if (!LeftRightBtnPanel)
        return;
    if (bEnable) {
        LeftRightBtnPanel->SetActive(true);
        if (LeftButton && leftBtnAction)
            LeftButton->onClick.AddListener(std::move(leftBtnAction));
        if (RightButton && rightBtnAction)
            RightButton->onClick.AddListener(std::move(rightBtnAction));
    } else {
        if (LeftButton)
            LeftButton->onClick.RemoveAllListeners();
        if (RightButton)
            RightButton->onClick.RemoveAllListeners();
        LeftRightBtnPanel->SetActive(false);
    }
}

// Text is dropped, not stored, while the left/right panel is inactive.
void GameOverlay::DisplayDebugText(const std::string& text) {
    if (DebugOutput && LeftRightBtnPanel && LeftRightBtnPanel->activeSelf())
        DebugOutput->SetText(text);
}

void GameOverlay::OpenDebugMenu() {
    if (auto* app = ApplicationManager::Instance())
        app->OpenDebugMenu();
}

} // namespace Talvorin
