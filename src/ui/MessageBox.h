#pragma once
// Shortcuts for the most common dialogs.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Task.h"
#include "save/PronounSet.h"
#include "ui/ModalButton.h"
#include "ui/UIHost.h"

namespace Talvorin {

class ModalDialog;
class NameDialog;
class SettingsView;

class MessageBox {
public:
    // A busy dialog with no button; the caller closes it with Shutdown().
    static ModalDialog* ShowNoButtonDialog(const std::string& locKey, std::function<void(ModalButton)> cb = {});
    // The text and an "app.ok" button.
    static ModalDialog* ShowOKDialog(const std::string& locKey, std::function<void(ModalButton)> cb = {});
    // The settings dialog; none when it cannot be made.
    static SettingsView* ShowSettingsDialog(std::function<void()> finishCallback);
    // The name and pronoun dialog, pre-filled with what is known; none when it cannot be made.
    static NameDialog* ShowNameDialog(const std::string& name, PronounSet pronouns, std::function<void()> callback,
                                      std::function<void(NameDialog&)> finishCallback = {});

    // The full-screen video dialog for a backend-hosted video; completes once its continue
    // button works. `closeWhenVideoFinishes` closes it at the video's end.
    static Engine::Task<void> ShowFullscreenVideoPlayer(const std::string& videoURL,
                                                        std::function<void()> onContinueCallback,
                                                        bool closeWhenVideoFinishes);
    // The video dialog's template installs the player it opens, so programs that never show a
    // video do not load the codecs.
    using FullscreenVideoPlayer = std::function<Engine::Task<void>(const std::string&, std::function<void()>, bool)>;
    static void SetFullscreenVideoPlayer(FullscreenVideoPlayer player);

    // A new copy of a dialog template under the dialog layer, on top of the open dialogs.
    template <class T>
    static T* InstantiateDialog(const T& dialogTemplate) {
        auto* copy = Engine::Instantiate(dialogTemplate.gameObject(), UIHost::Get()->DialogParent());
        if (!copy)
            return nullptr;
        copy->SetAsLastSibling();
        return copy->template GetComponent<T>();
    }
};

} // namespace Talvorin
