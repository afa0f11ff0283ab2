/*
 * Creates the reward code dialog, keeps its confirm button in step with the input, and hands the
 * code to the caller. Show makes the object, Initialize wires the buttons and the input, and
 * SetupDialog then supplies the callbacks and an optional first text. Confirm and cancel both end
 * in Shutdown, which reports to the finish callback and destroys the object.
 */
#include "ui/CouponDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "ui/UIHost.h"

namespace Talvorin {

CouponDialog* CouponDialog::Show() {
    Engine::GameObject* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    CouponDialog* dialog = object ? object->GetComponent<CouponDialog>() : nullptr;
    if (!dialog)
        return nullptr;
    object->SetAsLastSibling();
    // The base name is spelled out because a plain Show() would find the static factory above and
    // make another dialog.
    dialog->UIBase::Show();
    return dialog;
}

void CouponDialog::Awake() {
    if (!mbInit)
        Initialize();
}

void CouponDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(ConfirmBtn, CancelBtn);
    visitor.Visit(NameInput);
    visitor.Visit(Title, SubTitle1, EnterNameTxt);
}

void CouponDialog::Initialize() {
    if (ConfirmBtn) {
        SetBtnLabel(*ConfirmBtn, "settings.redeem", [this] { cbConfirm(); });
        ConfirmBtn->SetInteractable(false);
    }
    if (CancelBtn)
        SetBtnLabel(*CancelBtn, "app.cancel", [this] { cbCancel(); });
    if (NameInput)
        NameInput->onValueChanged.AddListener([this](const std::string& text) { ValidateData(text); });
    if (Title)
        Title->SetText("GET COMMUNITY REWARD");
    if (SubTitle1)
        SubTitle1->SetText("If you have received a community reward for The Mirelo, please enter it below!");
    if (EnterNameTxt)
        EnterNameTxt->SetText("Enter Your Reward Code");
    mbInit = true;
}

void CouponDialog::SetupDialog(const std::string& initialInputText, std::function<void(const std::string&)> callback,
                               std::function<void(UIBase&)> finishCallback) {
    mCallback = std::move(callback);
    mFinishCallback = std::move(finishCallback);
    if (!initialInputText.empty() && NameInput)
        NameInput->SetTextWithoutNotify(initialInputText);
    // The text was set without notifying the listener, so the button state has to be worked out
    // here.
    ValidateData(NameInput ? NameInput->text() : std::string());
}

bool CouponDialog::ValidateData(const std::string& text) {
    const bool valid = !text.empty();
    if (ConfirmBtn)
        ConfirmBtn->SetInteractable(valid);
    return valid;
}

void CouponDialog::cbConfirm() {
    const std::string code = NameInput ? NameInput->text() : std::string();
    if (!ValidateData(code))
        return; // the back key and a driver may press it while disabled
    UIHost::PlayButtonClick();
    // Runs a copy, so the callback stays alive even if it leads to Shutdown, which clears
    // mCallback.
    if (auto callback = mCallback)
        callback(code);
    Shutdown();
}

void CouponDialog::cbCancel() {
    UIHost::PlayButtonClick();
    Shutdown();
}

void CouponDialog::Shutdown() {
    // A second call ends here, so the finish callback is not repeated after a completed shutdown.
    if (!mbInit)
        return;
    // Called for confirm and cancel alike, while the dialog still has its text and listeners.
    if (mFinishCallback)
        mFinishCallback(*this);
    Hide();
    mCallback = nullptr;
    mFinishCallback = nullptr;
    for (auto* button : {ConfirmBtn.Get(), CancelBtn.Get()}) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
    if (NameInput)
        NameInput->onValueChanged.RemoveAllListeners();
    Engine::Object::Destroy(&gameObject());
    mbInit = false;
}

} // namespace Talvorin
