#pragma once
// The typed confirmation before an account is deleted: confirm works only while the input,
// in any letter case and untrimmed, reads "delete account".

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBase.h"

namespace Talvorin {

class DeleteAccountDialog : public Engine::Cloneable<DeleteAccountDialog, UIBase>, public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/DeleteAccountDialog.prefab";

    Engine::Ref<Engine::Button> confirmBtn, cancelBtn;
    Engine::Ref<Engine::InputField> nameInput;
    Engine::Ref<Engine::TextLabel> title, subTitle, placeholderTxt;

    // A new dialog under the dialog layer, shown; none when it cannot be made.
    static DeleteAccountDialog* Show();

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
    void Initialize() override;
    void Shutdown() override;

    void SetupDialog(std::function<void()> callback, std::function<void(DeleteAccountDialog&)> finishCallback);
    bool ValidateData(const std::string& text);
    Engine::Button* GetBackButton() override { return cancelBtn.Get(); }

    void Confirm();
    void Cancel();

private:
    std::function<void()> OnCallbackEvent;
    std::function<void(DeleteAccountDialog&)> OnFinshCallbackEvent;
};

} // namespace Talvorin
