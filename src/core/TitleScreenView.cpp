/*
 * Runs the title screen from login to main menu and can build its scene in code. Start launches
 * StartTitle, which logs out unless told to skip, logs in, repairs damaged bundles and hands over
 * to the Go fade; a failed attempt loops back on a later frame. Both tasks hold a Ref to the view
 * and test it after a wait, since the view can be destroyed while they are suspended. The skip
 * flag is shared by the whole program, while the retry flag belongs to one view and links its
 * button to the waiting repair.
 */
#include "core/TitleScreenView.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "core/AssetBundleMan.h"
#include "core/AssetPaths.h"
#include "core/CoreUi.h"
#include "core/ILoginFlow.h"
#include "core/LocalizationManager.h"

#include "foundation/Logger.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

namespace Talvorin {

namespace {

bool& SkipFlag() {
    static bool skip = false;
    return skip;
}

const Engine::ResetRegistration kReset{"Talvorin.TitleScreenView", [] { SkipFlag() = false; }};

} // namespace

// Can be called before the title scene exists. The next login attempt uses the request up, so an
// attempt after that logs out again.
void TitleScreenView::SkipLogOut() { SkipFlag() = true; }

bool TitleScreenView::SkipLogOutRequested() { return SkipFlag(); }

void TitleScreenView::Start() { Engine::Forget(StartTitle()); }

float TitleScreenView::Progress() const { return progressBar ? progressBar->fillAmount() : 0.0f; }

// Out-of-range reports are clamped, so 1.2 shows as a full bar.
void TitleScreenView::SetProgress(float progress) {
    if (progressBar)
        progressBar->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

// Returns no error on success, or when the view goes away while content is restored or the next
// frame is awaited. Returns the login error when the scene changed or the view vanished during the
// login.
Engine::Task<std::optional<PlayFab::PlayFabError>> TitleScreenView::StartTitle() {
    if (auto* app = ApplicationManager::Instance()) {
        if (auto* overlay = app->GameOverlayUI())
            overlay->SetActive(false);
    }
    Engine::Ref<TitleScreenView> self(this);
    while (true) {
        try {
            if (SkipFlag())
                SkipFlag() = false;
            else
                AppServices::Login().LogOut();
            // Counted after the log-out, so an attempt whose LogOut throws is not counted.
            ++mAttempts;
            // Named, not a temporary of the co_await expression: g++ 12 destroys such
            // temporaries twice.
            std::function<void(float)> report = [self](float progress) {
                // The login may still report progress after the view is gone.
                if (self)
                    self->SetProgress(progress);
            };
            auto login = AppServices::Login().InitiateLoginFlow(std::move(report), false);
            auto error = co_await login;
            if (!self)
                co_return error;
            if (!error) {
                // Never a main menu without the content it is built from.
                auto restore = RestoreShippedContent();
                co_await restore;
                if (!self)
                    co_return std::nullopt;
                SetProgress(1.0f);
                // The fade runs as its own routine, so this task finishes without waiting for the
                // main menu to open.
                StartRoutine(Go());
                co_return std::nullopt;
            }
            // A scene change ends the loop without opening the main menu; other errors fall
            // through to another attempt.
            if (AppServices::Login().IsSceneChangedError(*error))
                co_return error;
        } catch (const std::exception& e) {
            // A fault must not leave the player on a dead title screen: log it and log in again.
            Logger::LogException(e);
        }
        // The next attempt starts on the next frame, so a login that fails at once cannot
        // hold the frame.
        co_await Engine::Yield();
        if (!self)
            co_return std::nullopt;
    }
}

Engine::Task<void> TitleScreenView::RestoreShippedContent() {
    Engine::Ref<TitleScreenView> self(this);
    // With no damage there is no fetch and no reload. A fetch without error reloads the content
    // data and leaves the loop; a failed one waits for the button and then checks the list again.
    while (!AssetBundleMan::DamagedShippedBundles().empty()) {
        auto fetch = AssetBundleMan::FetchDamagedShippedBundles();
        auto error = co_await fetch;
        if (!self)
            co_return;
        if (!error) {
            if (auto* app = ApplicationManager::Instance())
                app->ReloadContentData();
            break;
        }
        Logger::LogWarning("The title screen reports damaged content that could not be fetched again");
        ShowDamagedNotice(true);
        // Cleared before the wait so that an earlier press cannot count as the answer to this
        // notice.
        mRetryPressed = false;
        // The reference is tested first, as the view may vanish between frames and its flag could
        // not be read then.
        while (self && !self->mRetryPressed)
            co_await Engine::Yield();
        if (!self)
            co_return;
        ShowDamagedNotice(false);
    }
}

void TitleScreenView::ShowDamagedNotice(bool show) {
    if (!damagedNotice)
        return;
    if (show) {
        // The damaged bundle may have taken the sheets with it: built-in texts stand in.
        auto localized = [](const char* key, const char* fallback) {
            // Stays false when there is no localization manager, which selects the fallback text.
            bool found = false;
            auto* localization = LocalizationManager::Instance();
            std::string text = localization ? localization->GetTextExt(key, found) : std::string();
            return found ? text : std::string(fallback);
        };
        damagedNotice->SetText(localized(kDamagedContentKey, kDamagedContentText));
        if (auto* label =
                retryButton ? retryButton->gameObject().GetComponentInChildren<Engine::TextLabel>(true) : nullptr)
            label->SetText(localized("app.retry", "Retry"));
    }
    // The text is a child of the panel, so switching the parent shows or hides the background and
    // the button with it.
    if (auto* parent = damagedNotice->gameObject().parent())
        parent->SetActive(show);
}

Engine::Routine TitleScreenView::Go() {
    if (fade) {
        fade->gameObject().SetActive(true);
        float elapsed = 0.0f;
        // With 0.1 second frames the alpha goes 0, 0.4, 0.8; then elapsed is 0.3 and the loop
        // ends, so full opacity has to be set separately below.
        while (elapsed < kFadeTime) {
            auto color = fade->color();
            color.a = elapsed / kFadeTime;
            fade->SetColor(color);
            co_await Engine::NextFrame{};
            elapsed += Engine::Time::DeltaTime();
        }
        auto color = fade->color();
        color.a = 1.0f;
        fade->SetColor(color);
    }
    if (auto* app = ApplicationManager::Instance())
        app->GotoMainMenu();
}

void TitleScreenView::BuildScene() {
    auto* root = Engine::GameObject::Create("TitleScreen");
    CoreUi::MakeCanvas(*root, 0);
    CoreUi::AddImage(*root, "Background", AssetPaths::kTitleBackground);
    Engine::Vector2 logoSize{900, 500};
    auto& logo = CoreUi::AddImage(*root, "Logo", AssetPaths::kTitleLogo, &logoSize);
    logo.rectTransform()->SetAnchoredPosition({0, 420});

    Engine::Vector2 barSize{800, 40};
    auto& track = CoreUi::AddImage(*root, "ProgressBar", "", &barSize);
    track.rectTransform()->SetAnchoredPosition({0, -640});
    track.SetColor({0.15f, 0.1f, 0.2f, 0.8f});
    // A child of the bar with no size of its own, the fill covers the whole bar; half progress
    // draws 400 of its 800 units.
    auto& fill = CoreUi::AddImage(track.gameObject(), "Fill", "");
    fill.SetColor({0.56f, 0.24f, 0.79f, 1.0f});
    fill.SetType(Engine::ImageType::Filled);
    fill.SetFillMethod(Engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);

    auto& fadeImage = CoreUi::AddImage(*root, "Fade", AssetPaths::kTitleFade);
    fadeImage.SetColor({0, 0, 0, 0});
    fadeImage.SetRaycastTarget(false);

    Engine::Vector2 noticeSize{900, 500};
    auto& notice = CoreUi::AddImage(*root, "DamagedContent", "", &noticeSize);
    notice.SetColor({0.1f, 0.05f, 0.15f, 0.9f});
    auto* label = Engine::GameObject::Create("Text", &notice.gameObject());
    auto& labelRect = label->AddComponent<Engine::RectTransform>();
    // The text area takes the top 65 percent of the 500 high panel, down to y -75 from the centre.
    // The retry button's top edge is at -160 + 55 = -105, so the two do not overlap.
    labelRect.SetAnchors({0, 0.35f}, {1, 1});
    labelRect.SetSizeDelta({-60, -40});
    auto& text = label->AddComponent<Engine::TextLabel>();
    text.SetFontSize(40);
    Engine::Vector2 buttonSize{400, 110};
    auto& buttonImage = CoreUi::AddImage(notice.gameObject(), "Retry", "", &buttonSize);
    buttonImage.rectTransform()->SetAnchoredPosition({0, -160});
    buttonImage.SetColor({0.56f, 0.24f, 0.79f, 1.0f});
    auto& button = buttonImage.gameObject().AddComponent<Engine::Button>();
    auto* buttonLabel = Engine::GameObject::Create("Label", &buttonImage.gameObject());
    auto& buttonLabelRect = buttonLabel->AddComponent<Engine::RectTransform>();
    buttonLabelRect.SetAnchors({0, 0}, {1, 1});
    buttonLabelRect.SetSizeDelta({0, 0});
    buttonLabel->AddComponent<Engine::TextLabel>().SetText("Retry");
    notice.gameObject().SetActive(false);

    auto& view = root->AddComponent<TitleScreenView>();
    view.fade = &fadeImage;
    view.progressBar = &fill;
    view.damagedNotice = &text;
    view.retryButton = &button;
    Engine::Ref<TitleScreenView> self(&view);
    // The press only sets a flag, which RestoreShippedContent polls once per frame while it waits.
    button.onClick.AddListener([self] {
        if (self)
            self->mRetryPressed = true;
    });
}

} // namespace Talvorin
