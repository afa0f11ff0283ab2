#pragma once
// The title scene's screen: logs the player in, trying again until it succeeds or the
// scene changes, then fades out and opens the main menu.
#include "sdk/playfab/PlayFabError.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Task.h"

#include <optional>

namespace Engine {
class Image;
}

namespace Talvorin {

class TitleScreenView : public Engine::Cloneable<TitleScreenView> {
public:
    static constexpr float kFadeTime = 0.25f;

    Engine::Ref<Engine::Image> fade;
    // The bar's fill image; its fill amount is the progress.
    Engine::Ref<Engine::Image> progressBar;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override { visitor.Visit(fade, progressBar); }
    void Start() override;

    static void SkipLogOut();
    static bool SkipLogOutRequested();

    Engine::Task<std::optional<PlayFab::PlayFabError>> StartTitle();
    float Progress() const;
    int Attempts() const { return mAttempts; }

private:
    void SetProgress(float progress);
    Engine::Routine Go();

    int mAttempts = 0;
};

} // namespace Talvorin
