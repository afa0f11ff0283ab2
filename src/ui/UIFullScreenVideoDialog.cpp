/*
 * Plays a video over the screen and closes on the continue button or, if asked, at the video's
 * end. Show creates the dialog and awaits Setup, which fetches the file under a busy dialog,
 * starts playback and only then enables the button. mbInit marks the dialog as open: Setup sets it
 * before waiting and checks it afterwards, and Close clears it. Menu music stops at the end of
 * Setup and starts again in Close.
 */
#include "ui/UIFullScreenVideoDialog.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "engine/io/Files.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logger.h"
#include "ui/MenuMusic.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"
#include "ui/NullVideoService.h"
#include "ui/UIHost.h"

namespace Talvorin {

Seam<IVideoService>& UIFullScreenVideoDialog::VideoService() {
    static auto& seam = Seam<IVideoService>::Create<NullVideoService>("Talvorin.UIFullScreenVideoDialog.VideoService");
    return seam;
}

Engine::Task<void> UIFullScreenVideoDialog::Show(std::string videoURL, std::function<void()> cbOnContinue,
                                                 bool closeWhenVideoFinishes) {
    Engine::GameObject* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    UIFullScreenVideoDialog* dialog = object ? object->GetComponent<UIFullScreenVideoDialog>() : nullptr;
    // Covers both a template that gave no object and an object that lacks this component.
    if (!dialog) {
        Logger::LogError("The full-screen video dialog template does not exist");
        co_return;
    }
    object->SetAsLastSibling();
    co_await dialog->Setup(std::move(videoURL), std::move(cbOnContinue), closeWhenVideoFinishes);
}

Engine::Task<void> UIFullScreenVideoDialog::Setup(std::string videoURL, std::function<void()> cbOnContinue,
                                                  bool closeWhenVideoFinishes) {
    mbInit = true;
    if (rawImage)
        rawImage->gameObject().SetActive(false);
    if (button) {
        button->onClick.RemoveAllListeners();
        // Stays disabled until the fetch is over, so continue cannot be pressed while Setup is
        // still waiting.
        button->SetInteractable(false);
        // Sets the label only: the empty function adds no handler, and the click is connected
        // after the wait.
        SetBtnLabel(*button, "app.continue", {});
    }
    if (videoPlayer)
        videoPlayer->Stop();

    // The coroutine can outlive the dialog, so after the wait it tests this reference before
    // touching any member.
    const Engine::Ref<UIFullScreenVideoDialog> self(this);
    const Engine::Ref<ModalDialog> busy(MessageBox::ShowNoButtonDialog("app.connecting"));
    const std::optional<std::string> path = co_await VideoService()->Get(std::move(videoURL));
    // Taken down before the check below, so the busy dialog goes away even when this dialog is
    // already gone.
    if (busy)
        busy->Shutdown();
    // The player may have left the screen (a scene change) while the file came.
    if (!self || !mbInit)
        co_return;
    if (path && videoPlayer)
        StartPlaying(*path, closeWhenVideoFinishes);

    mOnContinueCallback = std::move(cbOnContinue);
    if (button) {
        button->SetInteractable(true);
        button->onClick.AddListener([this] { Close(); });
    }
    MenuMusic::Stop();
}

void UIFullScreenVideoDialog::StartPlaying(const std::string& path, bool closeWhenVideoFinishes) {
    Engine::VideoPlayer& player = *videoPlayer;
    // A relative path lands under the persistent data folder; with std::filesystem's operator/ an
    // absolute one replaces that folder.
    player.SetUrl((std::filesystem::path(Engine::Files::PersistentDataPath()) / path).string());
    player.errorReceived.Subscribe([this](const std::string& message) {
        Logger::LogError("Video player error: " + message);
        anyVideoPlayerErrors = true;
    });
    if (!player.isPrepared()) {
        // Preparing finishes (or fails) before it returns, so there is nothing to wait for.
        anyVideoPlayerErrors = false;
        player.Prepare();
        anyVideoPlayerErrors = false;
    }
    if (rawImage) {
        // Without a texture the raw image would draw a white box: the picture stays empty instead.
        if (player.texture()) {
            rawImage->SetTexture(player.texture());
            FitPicture();
            rawImage->gameObject().SetActive(true);
        } else {
            Logger::LogError("Unable to get video texture");
        }
    }
    if (closeWhenVideoFinishes) {
        // A file that never prepared ends at once; the dialog then stays for its continue button.
        player.loopPointReached.Subscribe([this] {
            if (videoPlayer && videoPlayer->isPrepared())
                Close();
        });
    }
    player.Play();
}

// The picture spans the screen's width at the video's own aspect.
void UIFullScreenVideoDialog::FitPicture() {
    // A width of 0 would divide by zero below, so the picture then keeps its size.
    if (!videoPlayer || videoPlayer->width() <= 0)
        return;
    auto* rect = rawImage->gameObject().GetComponent<Engine::RectTransform>();
    auto* area = gameObject().GetComponent<Engine::RectTransform>();
    if (!rect || !area)
        return;
    const float width = area->rect().width;
    // On an area 1080 wide, a 1920 x 1080 video gets 1080 * 1080 / 1920 = 607.5 in height.
    rect->SetSizeDelta({width, width * static_cast<float>(videoPlayer->height()) / videoPlayer->width()});
}

void UIFullScreenVideoDialog::Close() {
    // The button and the video's end can both lead here; the first call clears mbInit, so a second
    // does nothing and the callback runs once.
    if (!mbInit)
        return;
    mbInit = false;
    // Comes before the callback, so music the callback starts is not replaced by the menu theme.
    MenuMusic::PlayMainMenuTheme();
    anyVideoPlayerErrors = true;
    if (videoPlayer) {
        videoPlayer->Stop();
        videoPlayer->SetUrl("");
    }
    // Runs from a local, so the member can be reassigned during the call without touching the
    // running function.
    if (auto onContinue = std::move(mOnContinueCallback))
        onContinue();
    Engine::Object::Destroy(&gameObject());
}

void UIFullScreenVideoDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(button, videoPlayer, rawImage);
}

} // namespace Talvorin
