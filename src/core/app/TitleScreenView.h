#pragma once
// The title scene's screen: logs the player in, trying again until it succeeds or the
// scene changes, has damaged shipped content fetched again, then fades out and opens the
// main menu.
#include "sdk/playfab/PlayFabError.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Task.h"

#include <optional>

namespace Engine {
class Button;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class TitleScreenView : public Engine::Cloneable<TitleScreenView> {
public:
    static constexpr float kFadeTime = 0.25f;

    Engine::Ref<Engine::Image> fade;
    // The bar's fill image; its fill amount is the progress.
    Engine::Ref<Engine::Image> progressBar;
    // Shown while shipped content that was damaged cannot be fetched again; its button retries.
    Engine::Ref<Engine::TextLabel> damagedNotice;
    Engine::Ref<Engine::Button> retryButton;

    static constexpr const char* kDamagedContentKey = "app.contentdamaged";
    // The notice's text when the damaged bundle took the localization sheets with it.
    static constexpr const char* kDamagedContentText =
        "Some of the game's files are damaged and could not be downloaded again. Please check your "
        "connection and try again.";

    void VisitReferences(Engine::ReferenceVisitor& visitor) override {
        visitor.Visit(fade, progressBar, damagedNotice, retryButton);
    }
    void Start() override;

    static void SkipLogOut();
    static bool SkipLogOutRequested();

    Engine::Task<std::optional<PlayFab::PlayFabError>> StartTitle();
    float Progress() const;
    int Attempts() const { return mAttempts; }
    // The retry button's press (wired by the title template).
    void PressRetry() { mRetryPressed = true; }

private:
    void SetProgress(float progress);
    Engine::Routine Go();
    // Until every damaged shipped bundle is had again: fetch, and on failure show the notice
    // and wait for its retry.
    Engine::Task<void> RestoreShippedContent();
    void ShowDamagedNotice(bool show);

    int mAttempts = 0;
    bool mRetryPressed = false;
};

} // namespace Talvorin
