/*
 * Registers the builder that assembles the full-screen video dialog, and hands the dialog's Show
 * function to MessageBox. The builder wires the player, picture and button into the fields that
 * Setup later reads, so it must run before Show can find a working dialog under the template path.
 */
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "ui/MessageBox.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIFullScreenVideoDialog.h"
#include "ui/UITemplates.h"

namespace Talvorin::UITemplates {

using namespace UITemplateKit;

void RegisterFullScreenVideoDialog() {
    MessageBox::SetFullscreenVideoPlayer(UIFullScreenVideoDialog::Show);
    Engine::Templates::Register(UIFullScreenVideoDialog::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        root.AddComponent<Engine::CanvasGroup>();
        // Black behind the picture, and no tap reaches what lies under the dialog.
        root.AddComponent<Engine::Image>().SetColor(Engine::Color(0, 0, 0, 1));
        auto& dialog = root.AddComponent<UIFullScreenVideoDialog>();
        dialog.videoPlayer = &root.AddComponent<Engine::VideoPlayer>();
        // Only a starting size: FitPicture replaces it once the video's own size is known.
        auto& picture = Node("Video", &root, {1080, 608}, {0, 80})->AddComponent<Engine::RawImage>();
        // The picture takes no taps itself; the black image on the root does.
        picture.SetRaycastTarget(false);
        dialog.rawImage = &picture;
        dialog.button =
            &AddButton(*Node("ContinueButton", &root, {620, 130}, {0, -760}), UIAssetPaths::kButtonGreen, "", 50);
    });
}

} // namespace Talvorin::UITemplates
