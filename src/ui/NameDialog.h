#pragma once
// Asks for the name the story calls the player and their pronoun set. Confirm is enabled only
// while both are given (checked when the name's edit ends and when a pronoun is chosen); the
// name is kept as the story may show it (trimmed, at most 20 characters, no tag characters).

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "save/PronounSet.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBase.h"

namespace Talvorin {

class NameDialog : public Engine::Cloneable<NameDialog, UIBase>, public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/NameDialog.prefab";

    Engine::Ref<Engine::Button> ConfirmBtn;
    Engine::Ref<Engine::Button> CancelBtn;
    Engine::Ref<Engine::InputField> NameInput;
    Engine::Ref<Engine::ToggleGroup> PronounToggleGroup;
    Engine::Ref<Engine::TextLabel> Title, SubTitle1, SubTitle2, EnterNameTxt, ShePronounTxt, HePronounTxt,
        TheyPronounTxt;
    Engine::Ref<Engine::Toggle> ShePronounToggle, HePronounToggle, TheyPronounToggle;

    // Confirming in a story scene also sets the running story's name and pronoun (installed
    // by the story engine).
    static void SetStoryVariablesHook(std::function<void()> hook);

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void Initialize() override;
    void Shutdown() override;
    void SetupNameDialog(const std::string& name, PronounSet pronouns, std::function<void()> callback,
                         std::function<void(NameDialog&)> finishCallback);
    void SetPronounToggleGroup(PronounSet pronouns);
    bool ValidateData();
    void SaveData();
    // The back key presses confirm (which does nothing while the data is not valid).
    Engine::Button* GetBackButton() override { return ConfirmBtn.Get(); }

    // What the buttons do (also for a driver that answers the dialog).
    void Confirm();
    void Cancel();
    PronounSet Pronoun() const { return mPronoun; }

private:
    void ChoosePronoun(PronounSet pronouns, bool on);

    std::function<void()> mCallback;
    std::function<void(NameDialog&)> mFinishCallback;
    PronounSet mPronoun = PronounSet::None;
};

} // namespace Talvorin
