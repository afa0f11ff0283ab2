/*
 * Runs the title screen from log-in to main menu. Start launches StartTitle, which repeats the
 * login until it succeeds, then has damaged shipped bundles fetched again, and finally starts the
 * fade that opens the main menu. Since the view can be destroyed during a wait, the tasks hold a
 * reference to it and check that after each wait before touching members. The request to skip the
 * log-out is static, so it can be made before the title view exists.
 */
#include "core/app/TitleScreenView.h"

#include "core/app/ApplicationManager.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/localization/LocalizationManager.h"
#include "core/seams/AppServices.h"
#include "core/seams/ILoginFlow.h"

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

// Clears a pending skip request when the engine resets its registered state, so it cannot leak
// into the next run.
const Engine::ResetRegistration kReset{"Talvorin.TitleScreenView", [] { SkipFlag() = false; }};

} // namespace

// Good for one attempt: StartTitle clears it when it uses it.
void TitleScreenView::SkipLogOut() { SkipFlag() = true; }

bool TitleScreenView::SkipLogOutRequested() { return SkipFlag(); }

// The task's result is dropped; StartTitle handles errors itself.
void TitleScreenView::Start() { Engine::Forget(StartTitle()); }

float TitleScreenView::Progress() const { return progressBar ? progressBar->fillAmount() : 0.0f; }

void TitleScreenView::SetProgress(float progress) {
    // Clamped because the reported value comes from the login flow; 1.2 would show as a full bar.
    if (progressBar)
        progressBar->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

Engine::Task<std::optional<PlayFab::PlayFabError>> TitleScreenView::StartTitle() {
    // The overlay belongs to the application manager, which outlives scenes, so it may still be
    // showing when the title opens.
    if (auto* app = ApplicationManager::Instance()) {
        if (auto* overlay = app->GameOverlayUI())
            overlay->SetActive(false);
    }
    Engine::Ref<TitleScreenView> self(this);
    while (true) {
        try {
            // Each attempt begins logged out unless a skip was requested. If that attempt fails,
            // the flag is already cleared and the next one logs out.
            if (SkipFlag())
                SkipFlag() = false;
            else
                AppServices::Login()->LogOut();
            ++mAttempts;
            // Named, not a temporary of the co_await expression: g++ 12 destroys such
            // temporaries twice.
            std::function<void(float)> report = [self](float progress) {
                if (self)
                    self->SetProgress(progress);
            };
            auto login = AppServices::Login()->InitiateLoginFlow(std::move(report), false);
            auto error = co_await login;
            // On a destroyed view the login result is still returned, but no member is touched.
            if (!self)
                co_return error;
            if (!error) {
                // Never a main menu without the content it is built from.
                auto restore = RestoreShippedContent();
                co_await restore;
                if (!self)
                    co_return std::nullopt;
                SetProgress(1.0f);
                StartRoutine(Go());
                co_return std::nullopt;
            }
            // A changed scene ends the task; other errors fall through to the retry below.
            if (AppServices::Login()->IsSceneChangedError(*error))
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
    // Falls straight through when nothing is damaged. After a failed fetch the player's Retry
    // press leads back here, and the list is read again.
    while (!AssetBundleMan::DamagedShippedBundles().empty()) {
        auto fetch = AssetBundleMan::FetchDamagedShippedBundles();
        auto error = co_await fetch;
        if (!self)
            co_return;
        if (!error) {
            // The manager may have loaded its data while the bundles were damaged, so it reloads
            // it once they are fetched.
            if (auto* app = ApplicationManager::Instance())
                app->ReloadContentData();
            break;
        }
        Logger::LogWarning("The title screen reports damaged content that could not be fetched again");
        ShowDamagedNotice(true);
        // Forgets earlier presses, so only one made after this failure starts another fetch.
        mRetryPressed = false;
        // The reference is tested first on each pass, so the flag is not read from a destroyed
        // view.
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
    // Texts are looked up on showing only; hiding leaves them as they are.
    if (show) {
        // The damaged bundle may have taken the sheets with it: built-in texts stand in.
        auto localized = [](const char* key, const char* fallback) {
            bool found = false;
            auto* localization = LocalizationManager::Instance();
            std::string text = localization ? localization->GetTextExt(key, found) : std::string();
            // The found flag decides, not the text, so a missing manager or a missing key both
            // give the built-in wording.
            return found ? text : std::string(fallback);
        };
        damagedNotice->SetText(localized(kDamagedContentKey, kDamagedContentText));
        if (auto* label =
                retryButton ? retryButton->gameObject().GetComponentInChildren<Engine::TextLabel>(true) : nullptr)
            label->SetText(localized("app.retry", "Retry"));
    }
    // Switches the whole panel, including the Retry button, not just the label.
    if (auto* parent = damagedNotice->gameObject().parent())
        parent->SetActive(show);
}

Engine::Routine TitleScreenView::Go() {
    // Without a fade image the main menu opens at once.
    if (fade) {
        fade->gameObject().SetActive(true);
        float elapsed = 0.0f;
        while (elapsed < kFadeTime) {
            auto color = fade->color();
            // Alpha rises with elapsed time: 0 on the first pass, 0.5 halfway through the fade
            // time. Colour is read back each pass so that only alpha changes.
            color.a = elapsed / kFadeTime;
            fade->SetColor(color);
            co_await Engine::NextFrame{};
            elapsed += Engine::Time::DeltaTime();
        }
        auto color = fade->color();
        // The loop stops before writing a full alpha, so the last step is set here.
        color.a = 1.0f;
        fade->SetColor(color);
    }
    if (auto* app = ApplicationManager::Instance())
        app->GotoMainMenu();
}

} // namespace Talvorin
