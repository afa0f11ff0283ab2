#pragma once
// Where the player types a community reward code; confirm passes it on as typed.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBase.h"

namespace Talvorin {

class CouponDialog : public Engine::Cloneable<CouponDialog, UIBase>, public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/CouponDialog.prefab";

    Engine::Ref<Engine::Button> ConfirmBtn, CancelBtn;
    Engine::Ref<Engine::InputField> NameInput;
    Engine::Ref<Engine::TextLabel> Title, SubTitle1, EnterNameTxt;

    // A new dialog under the dialog layer, shown; none when it cannot be made.
    static CouponDialog* Show();

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
    void Initialize() override;
    void Shutdown() override;

    void SetupDialog(const std::string& initialInputText, std::function<void(const std::string&)> callback,
                     std::function<void(UIBase&)> finishCallback);
    bool ValidateData(const std::string& text);
    Engine::Button* GetBackButton() override { return CancelBtn.Get(); }

    void cbConfirm();
    void cbCancel();

private:
    std::function<void(const std::string&)> mCallback;
    std::function<void(UIBase&)> mFinishCallback;
};

} // namespace Talvorin
