#pragma once
// The one generic modal dialog, configured by ModalBuilder. Every part starts hidden; a
// button press reports the button and closes the dialog.

#include <functional>
#include <memory>
#include <string>

#include "core/bundles/IProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/ModalButton.h"
#include "ui/ProgressBar.h"
#include "ui/UIBase.h"

namespace Talvorin {

class ModalDialog : public Engine::Cloneable<ModalDialog, UIBase>, public IAndroidBackButtonHandler, public IProgress {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/ModalDialog.prefab";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> titlePanel;
    Engine::Ref<Engine::TextLabel> title;
    Engine::Ref<Engine::TextLabel> subTitle;
    Engine::Ref<Engine::GameObject> dialogImageContainer;
    Engine::Ref<Engine::Image> dialogImage;
    Engine::Ref<Engine::Image> glowImage;
    Engine::Ref<Engine::TextLabel> desc;
    Engine::Ref<Engine::VerticalLayoutGroup> buttonGroup;
    Engine::Ref<Engine::Button> purpleButton0;
    Engine::Ref<Engine::TextLabel> purpleButton0Label;
    Engine::Ref<Engine::Button> greenButton0;
    Engine::Ref<Engine::TextLabel> greenButton0Label;
    Engine::Ref<Engine::RectTransform> greenButton0moneyGroup;
    Engine::Ref<Engine::TextLabel> greenButton0moneyLabel;
    Engine::Ref<Engine::Image> greenButton0keyIcon;
    Engine::Ref<Engine::Button> redButton0;
    Engine::Ref<Engine::TextLabel> redButton0Label;
    Engine::Ref<Engine::Button> greenButton1;
    Engine::Ref<Engine::TextLabel> greenButton1Label;
    Engine::Ref<Engine::RectTransform> greenButton1moneyGroup;
    Engine::Ref<Engine::TextLabel> greenButton1moneyLabel;
    Engine::Ref<Engine::Image> greenButton1keyIcon;
    Engine::Ref<Engine::RectTransform> scrollView;
    Engine::Ref<Engine::TextLabel> scrollViewText;
    Engine::Ref<ProgressBar> progressBar;
    Engine::Ref<Engine::TextLabel> progressText;
    Engine::Ref<Engine::VerticalLayoutGroup> toggleGroup;
    Engine::Ref<Engine::Toggle> toggleButton0;
    Engine::Ref<Engine::TextLabel> toggleButton0Label;
    Engine::Ref<Engine::Button> altCloseButton0;
    Engine::Ref<Engine::Button> videoPlayButton;

    std::function<void(ModalButton)> mButtonCallback;
    std::function<void()> mFinishCallback;
    std::function<void(ModalDialog&)> mToggleCallback;
    float maxProgress = 1.0f;
    std::string progressSuffix;
    // The localization keys the title and the description were filled from; empty when
    // none was (an unlocalized text, or no such part).
    std::string titleKey;
    std::string descriptionKey;

    // Shows or hides one part, when the template has it.
    template <class T>
    static void SetShown(const Engine::Ref<T>& part, bool shown) {
        if (part)
            part->gameObject().SetActive(shown);
    }

    void Reset();
    void Shutdown() override;
    Engine::Button* GetBackButton() override;
    bool IsClosing() const { return mClosing; }
    float Progress() const;
    void SetProgress(float value) override;
    bool Toggle0Value() const;
    void Update() override;

    // The dialog's handler for each of its buttons: click, callback, close.
    void OnButton(ModalButton button);
    // An awaited result that closing without a press completes with None.
    void SetPendingTask(std::shared_ptr<Engine::TaskCompletionSource<ModalButton>> source);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    std::shared_ptr<Engine::TaskCompletionSource<ModalButton>> mPendingTask;
    bool mClosing = false;
};

} // namespace Talvorin
