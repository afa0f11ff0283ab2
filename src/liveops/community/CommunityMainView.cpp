/*
 * Builds the Community tab and keeps its web view out of the way of dialogs. PreInitialize stores
 * whether to start full screen; Initialize then either sets the tab up at once or opens the stream
 * dialog and leaves set-up to its closing callback. Setup creates the live-stream tile and the
 * item buttons, whose popups hide the tile's page while they run. mbInit marks a finished set-up
 * and guards both Initialize and Shutdown, so each does its work once per opening.
 */
#include "liveops/community/CommunityMainView.h"

#include "account/RedeemCode.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/VisitedEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/community/CommunityData.h"
#include "liveops/community/CommunityLiveStreamButton.h"
#include "liveops/community/LiveStreamDialog.h"
#include "ui/CouponDialog.h"

namespace Talvorin {

namespace {

// GetItems has already applied the dates and the fallback, so this may be a fallback item. Null
// means there is neither.
std::shared_ptr<ICommunityItem> FirstLiveStream() {
    const auto items = CommunityInfo::Current()->GetItems({CommunityContentType::LiveStream});
    return items.empty() ? nullptr : items.front();
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

// Has to run before Initialize, which reads the flag; opening without arguments means no
// full-screen start.
void CommunityMainView::PreInitialize(const std::optional<UIBase_Args>& args) {
    UIMenuGroup::PreInitialize(args);
    startCommunityPageFullScreen = args && args->StartFullScreen;
}

void CommunityMainView::Initialize() {
    if (mbInit)
        return;
    if (!startCommunityPageFullScreen) {
        StartSetup();
        return;
    }
    // Hidden while the stream page is in front; Setup shows it again.
    if (redeemButton)
        redeemButton->gameObject().SetActive(false);
    const auto item = FirstLiveStream();
    auto* dialog = LiveStreamDialog::Create();
    if (!item || IsBlank(item->Uri) || !dialog) {
        // The dialog is created before the item is checked, so an unused one has to be destroyed
        // before falling back to the ordinary set-up.
        if (dialog)
            Engine::Object::Destroy(&dialog->gameObject());
        StartSetup();
        return;
    }
    mFullScreen = dialog;
    // The tab may be gone, or already set up by another route, when the dialog closes; both are
    // checked so that set-up does not run twice.
    dialog->Execute(item->Uri, item->Title, true, [view = Engine::Ref<CommunityMainView>(this)] {
        if (view && !view->mbInit)
            view->StartSetup();
    });
}

void CommunityMainView::StartSetup() {
    Setup();
    mbInit = true;
    UIMenuGroup::Initialize();
}

bool CommunityMainView::Setup() {
    VisitedEvent visited(AppView::Community);
    AnalyticsSystem::RecordEvent(visited);
    // Removes what an earlier run created, so repeating Setup does not double the tile or the
    // buttons.
    DestroyButtons();

    if (liveStreamContainer)
        liveStreamContainer->SetActive(true);
    if (liveStreamTemplate && liveStreamContainer) {
        if (auto* object = Engine::Instantiate(liveStreamTemplate->gameObject(), liveStreamContainer.Get())) {
            object->SetActive(true);
            mLiveStreamButton = object->GetComponent<CommunityLiveStreamButton>();
        }
    }
    if (mLiveStreamButton) {
        // Reset goes first because Setup turns on parts that Reset would hide or change. Without
        // an item the tile stays in this loading state.
        mLiveStreamButton->Reset(true);
        if (auto item = FirstLiveStream())
            mLiveStreamButton->Setup(std::move(item));
    }

    // Games are created before streams. A kind whose template is unset is skipped without
    // affecting the other.
    for (const auto kind : {CommunityContentType::Games, CommunityContentType::Stream}) {
        const auto& buttonTemplate = kind == CommunityContentType::Games ? gamesButtonTemplate : streamButtonTemplate;
        if (!buttonTemplate || !buttonContent)
            continue;
        const auto pressKind =
            kind == CommunityContentType::Games ? CommunityButton::Kind::Games : CommunityButton::Kind::Stream;
        for (auto& item : CommunityInfo::Current()->GetItems({kind})) {
            auto* object = Engine::Instantiate(buttonTemplate->gameObject(), buttonContent.Get());
            auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
            if (!button)
                continue;
            object->SetActive(true);
            if (auto* label = object->GetComponentInChildren<Engine::TextLabel>(true))
                label->SetText(item->Message.empty() ? item->Title : item->Message);
            Engine::Ref<CommunityMainView> self(this);
            // The listener shares ownership of the item, which keeps it alive after this loop
            // ends, but holds the tab only by Ref. Passing RunPopupHidingWebViews as the popup
            // runner is what gets the web views hidden around the popup.
            button->onClick.AddListener([self, item, pressKind] {
                Engine::Forget(CommunityButton::OnClicked(
                    item, pressKind, [self](std::shared_ptr<ICommunityItem> shown, CommunityButton::Kind shownKind) {
                        return RunPopupHidingWebViews(self, std::move(shown), shownKind);
                    }));
            });
            mButtons.emplace_back(button);
        }
    }

    // The page may not have loaded yet; the tile then keeps its loading icon until its load
    // handler runs.
    if (mLiveStreamButton)
        mLiveStreamButton->ToggleWebView(true);
    if (redeemButton) {
        redeemButton->gameObject().SetActive(true);
        // Clearing first keeps one listener however often Setup runs, so one press opens one
        // coupon dialog.
        redeemButton->onClick.RemoveAllListeners();
        redeemButton->onClick.AddListener([this] { OpenCouponDialog(); });
    }
    return true;
}

void CommunityMainView::ToggleWebView(bool isOn) {
    if (mLiveStreamButton)
        mLiveStreamButton->ToggleWebView(isOn);
}

// Static, with its arguments by value, so the coroutine frame owns all it needs while the popup is
// open. The tab can be destroyed during the wait, which is why view is tested again afterwards.
Engine::Task<ModalButton> CommunityMainView::RunPopupHidingWebViews(Engine::Ref<CommunityMainView> view,
                                                                    std::shared_ptr<ICommunityItem> item,
                                                                    CommunityButton::Kind kind) {
    if (view)
        view->ToggleWebView(false);
    auto popup = CommunityButton::BuildPopup(std::move(item), kind);
    const ModalButton pressed = co_await popup;
    if (view)
        view->ToggleWebView(true);
    co_return pressed;
}

void CommunityMainView::OpenCouponDialog() {
    VisitedEvent redeem(AppView::RedeemCouponCommunity);
    AnalyticsSystem::RecordEvent(redeem);
    CouponDialog* dialog = CouponDialog::Show();
    if (!dialog) {
        Logger::LogError("CommunityMainView: the coupon dialog could not be made");
        return;
    }
    // Done only after the dialog exists; on the failure path above, nothing would bring the web
    // views back.
    ToggleWebView(false);
    Engine::Ref<CommunityMainView> self(this);
    dialog->SetupDialog(
        "", [self](const std::string& code) { Engine::Forget(RedeemCoupon(self, code)); },
        [self](UIBase&) {
            if (self)
                self->ToggleWebView(true);
        });
}

// Takes the code by value because the callback's string is only a reference, while this task goes
// on after the callback returns.
Engine::Task<void> CommunityMainView::RedeemCoupon(Engine::Ref<CommunityMainView> view, std::string code) {
    constexpr int kBeforeRedeemMs = 100;
    auto pause = Engine::Delay(kBeforeRedeemMs);
    co_await pause;
    // The coupon dialog's closing callback shows the web views. Hiding them after the 100 ms pause
    // overrides a close that happened during it.
    if (view)
        view->ToggleWebView(false);
    const auto showWebViews = [view] {
        if (view)
            view->ToggleWebView(true);
    };
    // The same action serves as both callbacks, so whichever one is called brings the web views
    // back.
    auto redeem = RedeemCode::Redeem(std::move(code), showWebViews, showWebViews);
    co_await redeem;
}

// Buttons that are already gone are skipped. Emptying the list and the tile reference makes a
// second call do nothing.
void CommunityMainView::DestroyButtons() {
    for (auto& button : mButtons)
        if (button)
            Engine::Object::Destroy(&button->gameObject());
    mButtons.clear();
    if (mLiveStreamButton)
        Engine::Object::Destroy(&mLiveStreamButton->gameObject());
    mLiveStreamButton = nullptr;
}

// Before set-up has finished there is nothing to undo, so this returns at once. The same guard
// lets OnDestroy call it after an earlier Shutdown.
void CommunityMainView::Shutdown() {
    if (!mbInit)
        return;
    DestroyButtons();
    if (liveStreamContainer)
        liveStreamContainer->SetActive(false);
    if (redeemButton)
        redeemButton->onClick.RemoveAllListeners();
    UIMenuGroup::Shutdown();
    mbInit = false;
    // Cleared so that the full-screen choice lasts for one opening; the next PreInitialize decides
    // again.
    startCommunityPageFullScreen = false;
}

void CommunityMainView::OnDestroy() { Shutdown(); }

// The base class's references are visited first. The item buttons in mButtons are not visited;
// Setup creates them at run time.
void CommunityMainView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroup::VisitReferences(visitor);
    visitor.Visit(liveStreamContainer, liveStreamTemplate, buttonContent, gamesButtonTemplate, streamButtonTemplate,
                  redeemButton, mLiveStreamButton, mFullScreen);
}

} // namespace Talvorin
