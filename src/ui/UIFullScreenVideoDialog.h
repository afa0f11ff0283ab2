#pragma once
// A video over the whole screen with a continue button. The file comes from the video service
// under a busy dialog; a video that cannot be had or played leaves an empty picture and a
// working continue button. The game's music rests while the dialog is open.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/Seam.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/IVideoService.h"
#include "ui/UIBase.h"

namespace Talvorin {

class UIFullScreenVideoDialog : public Engine::Cloneable<UIFullScreenVideoDialog, UIBase>,
                                public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/FullScreenVideoDialog.prefab";

    // The backend-hosted videos (installed by the live side).
    static Seam<IVideoService>& VideoService();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::VideoPlayer> videoPlayer;
    Engine::Ref<Engine::RawImage> rawImage;
    bool anyVideoPlayerErrors = false;

    // A new dialog from the template under the dialog layer, set up for the video.
    static Engine::Task<void> Show(std::string videoURL, std::function<void()> cbOnContinue,
                                   bool closeWhenVideoFinishes);
    // Completes once the continue button works (the video playing, or none to play).
    Engine::Task<void> Setup(std::string videoURL, std::function<void()> cbOnContinue, bool closeWhenVideoFinishes);
    // Continue pressed, the video ended, or the back key.
    void Close();
    Engine::Button* GetBackButton() override { return button.Get(); }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void StartPlaying(const std::string& path, bool closeWhenVideoFinishes);
    void FitPicture();

    std::function<void()> mOnContinueCallback;
};

} // namespace Talvorin
