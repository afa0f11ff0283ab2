/*
 * Builds three dialogs in code: the settings panel, the delete-account dialog and the coupon
 * dialog. RegisterSettingsDialog stores one builder per template path; each builder adds its view
 * component to the root it is given, lays out the children and writes pointers to them into the
 * view's fields. The delete-account and coupon builders share TypedInputDialog, which returns its
 * widgets in a struct for each of them to copy.
 */
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "ui/CouponDialog.h"
#include "ui/DeleteAccountDialog.h"
#include "ui/SettingsView.h"
#include "ui/UIAssetPaths.h"
#include "ui/UITemplates.h"

namespace Talvorin::UITemplates {

using namespace UITemplateKit;

namespace {

constexpr float kPanelWidth = 940.0f;
constexpr float kRowWidth = 820.0f;

// The text is looked up when a builder runs, not at registration. With no localization manager the
// key itself comes back marked, so "settings.title" becomes "::settings.title".
std::string Text(const char* key) {
    const auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : std::string("::") + key;
}

void Backdrop(Engine::GameObject& root) {
    Rect(root).Stretch();
    root.AddComponent<Engine::CanvasGroup>();
    root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.72f));
}

// Lays out one labelled switch at height y and returns its Toggle, which sits on the row object
// and not on the box. Measured from the row's centre, the 680 wide label spans -400 to 280 and the
// 72 wide box at 360 starts at 324, leaving 44 between them.
Engine::Toggle& SwitchRow(Engine::GameObject& panel, const char* name, const char* labelKey, float y) {
    auto* row = Node(name, &panel, {kRowWidth, 80}, {0, y});
    AddLabel(*Node("Label", row, {kRowWidth - 140, 70}, {-60, 0}), Text(labelKey), 42, Engine::TextAlignment::Left);
    auto& box = AddImage(*Node("Box", row, {72, 72}, {kRowWidth / 2 - 50, 0}), UIAssetPaths::kToggleOff);
    auto& check = AddImage(*Node("Check", &box.gameObject(), {72, 72}), UIAssetPaths::kToggleOn);
    auto& toggle = row->AddComponent<Engine::Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    return toggle;
}

Engine::Button& Button(Engine::GameObject& parent, const char* name, std::string_view sprite, std::string label,
                       Engine::Vector2 size, Engine::Vector2 at) {
    return AddButton(*Node(name, &parent, size, at), sprite, std::move(label), 38);
}

// Needs a child named "Label" that carries a TextLabel, as neither lookup is tested; if AddButton
// ever names that child differently, this has to change with it.
Engine::TextLabel& ButtonLabel(Engine::Button& button) {
    auto* label = button.gameObject().FindChild("Label");
    return *label->GetComponent<Engine::TextLabel>();
}

// Neutral names for the widgets of both input dialogs, whose own fields are named differently. The
// pointers own nothing, and TypedInputDialog sets all six before it returns.
struct TypedInputParts {
    Engine::TextLabel* title = nullptr;
    Engine::TextLabel* subTitle = nullptr;
    Engine::TextLabel* placeholder = nullptr;
    Engine::InputField* input = nullptr;
    Engine::Button* confirm = nullptr;
    Engine::Button* cancel = nullptr;
};

// A title, a text, a one-line input with its placeholder, and confirm and cancel buttons.
TypedInputParts TypedInputDialog(Engine::GameObject& root) {
    Backdrop(root);
    TypedInputParts parts;
    auto* panel = Node("Panel", &root, {kPanelWidth, 900});
    AddImage(*panel, UIAssetPaths::kDialogPanel);
    // Title, text, hint and buttons start blank because the layout is shared and knows neither
    // dialog's wording.
    parts.title = &AddLabel(*Node("Title", panel, {kRowWidth, 90}, {0, 340}), "", 60);
    parts.subTitle = &AddLabel(*Node("SubTitle", panel, {kRowWidth, 220}, {0, 170}), "", 40);
    auto* field = Node("NameInput", panel, {kRowWidth, 120}, {0, -20});
    AddImage(*field, UIAssetPaths::kDialogPanel, Engine::Color(0.2f, 0.16f, 0.3f));
    auto& input = field->AddComponent<Engine::InputField>();
    input.textComponent = &AddLabel(*Fill("Text", field), "", 50);
    auto& hint =
        AddLabel(*Fill("Placeholder", field), "", 44, Engine::TextAlignment::Center, Engine::Color(1, 1, 1, 0.45f));
    // The input gets the hint as its placeholder, and the parts carry the same label so that the
    // dialog can set its wording.
    input.placeholder = &hint;
    parts.placeholder = &hint;
    parts.input = &input;
    parts.confirm = &AddButton(*Node("ConfirmBtn", panel, {620, 120}, {0, -200}), UIAssetPaths::kButtonGreen, "", 50);
    parts.cancel = &AddButton(*Node("CancelBtn", panel, {620, 120}, {0, -340}), UIAssetPaths::kButtonRed, "", 50);
    return parts;
}

} // namespace

void RegisterSettingsDialog() {
    Engine::Templates::Register(SettingsView::kTemplatePath, [](Engine::GameObject& root) {
        Backdrop(root);
        auto& view = root.AddComponent<SettingsView>();
        auto* panel = Node("Panel", &root, {kPanelWidth, 1720});
        AddImage(*panel, UIAssetPaths::kDialogPanel);
        AddLabel(*Node("Title", panel, {kRowWidth, 90}, {0, 790}), Text("settings.title"), 60);

        // Rows are 80 high and 90 apart, which leaves 10 between them; a further row needs the
        // same step and everything below it moved down.
        view.muteMusicToggle = &SwitchRow(*panel, "MusicToggle", "settings.music", 690);
        view.muteSFXToggle = &SwitchRow(*panel, "SFXToggle", "settings.sfx", 600);
        view.notificationToggle = &SwitchRow(*panel, "NotificationToggle", "settings.notifications", 510);
        view.payConfirmToggle = &SwitchRow(*panel, "PayConfirmToggle", "settings.payconfirm", 420);

        const Engine::Vector2 half{390, 100};
        // Two columns: 390 wide buttons centred at -205 and 205 span -400 to -10 and 10 to 400, so
        // 20 stays free in the middle. Rows step by 115 for a height of 100.
        const float left = -205, right = 205;
        view.nameDialogButton =
            &Button(*panel, "NameDialogBtn", UIAssetPaths::kButtonPurple, Text("settings.name"), half, {left, 300});
        view.creditsButton =
            &Button(*panel, "CreditsBtn", UIAssetPaths::kButtonPurple, Text("creditsdialog.title"), half, {right, 300});
        view.supportButton =
            &Button(*panel, "SupportBtn", UIAssetPaths::kButtonPurple, Text("settings.support"), half, {left, 185});
        view.couponCodeBtn =
            &Button(*panel, "CouponCodeBtn", UIAssetPaths::kButtonPurple, Text("settings.redeem"), half, {right, 185});
        // These four captions are literals, so they don't change with the language, unlike the
        // ones passed through Text.
        view.DiscordBtn = &Button(*panel, "DiscordBtn", UIAssetPaths::kButtonPurple, "Discord", half, {left, 70});
        view.InstagramBtn =
            &Button(*panel, "InstagramBtn", UIAssetPaths::kButtonPurple, "Instagram", half, {right, 70});
        view.privacyPolicyBtn =
            &Button(*panel, "PrivacyPolicyBtn", UIAssetPaths::kButtonPurple, "Privacy Policy", half, {left, -45});
        view.termsOfServiceBtn =
            &Button(*panel, "TermsOfServiceBtn", UIAssetPaths::kButtonPurple, "Terms of Service", half, {right, -45});
        view.clearTitleNewsCacheBtn =
            &Button(*panel, "ClearTitleNewsCacheBtn", UIAssetPaths::kButtonPurple, "", half, {0, -45});

        // Full-width buttons, again 115 apart. Those made with an empty caption also hand their
        // label to the view, so that their text can be set later.
        const Engine::Vector2 wide{kRowWidth, 100};
        view.linkFacebook = &Button(*panel, "LinkFacebook", UIAssetPaths::kButtonGreen, "", wide, {0, -170});
        view.linkFacebookLabel = &ButtonLabel(*view.linkFacebook);
        view.linkGoogle = &Button(*panel, "LinkGoogle", UIAssetPaths::kButtonGreen, "", wide, {0, -285});
        view.linkGoogleLabel = &ButtonLabel(*view.linkGoogle);
        // Takes the same place as LinkGoogle, so the column has room for just one of the two at a
        // time.
        view.linkApple = &Button(*panel, "LinkApple", UIAssetPaths::kButtonGreen, "", wide, {0, -285});
        view.linkAppleLabel = &ButtonLabel(*view.linkApple);
        view.unlinkDevice = &Button(*panel, "UnlinkDevice", UIAssetPaths::kButtonRed, "", wide, {0, -400});
        view.unlinkDeviceLabel = &ButtonLabel(*view.unlinkDevice);
        view.deleteAccountBtn = &Button(*panel, "DeleteAccountBtn", UIAssetPaths::kButtonRed,
                                        Text("settings.deleteaccount"), wide, {0, -515});

        view.playerIdText = &AddLabel(*Node("PlayerIdText", panel, {kRowWidth, 60}, {0, -615}), "", 34);
        view.VersionText = &AddLabel(*Node("VersionText", panel, {kRowWidth, 60}, {0, -670}), "", 30);
        // The lower edge at -825 stays inside the panel, whose half height is 860.
        view.mCancelBtn =
            &Button(*panel, "CancelBtn", UIAssetPaths::kButtonRed, Text("app.back"), {560, 110}, {0, -770});
    });

    Engine::Templates::Register(DeleteAccountDialog::kTemplatePath, [](Engine::GameObject& root) {
        auto& dialog = root.AddComponent<DeleteAccountDialog>();
        const TypedInputParts parts = TypedInputDialog(root);
        dialog.title = parts.title;
        dialog.subTitle = parts.subTitle;
        dialog.placeholderTxt = parts.placeholder;
        dialog.nameInput = parts.input;
        dialog.confirmBtn = parts.confirm;
        dialog.cancelBtn = parts.cancel;
    });

    // Same layout as the delete-account dialog under other field names: EnterNameTxt receives the
    // placeholder label and SubTitle1 the text under the title.
    Engine::Templates::Register(CouponDialog::kTemplatePath, [](Engine::GameObject& root) {
        auto& dialog = root.AddComponent<CouponDialog>();
        const TypedInputParts parts = TypedInputDialog(root);
        dialog.Title = parts.title;
        dialog.SubTitle1 = parts.subTitle;
        dialog.EnterNameTxt = parts.placeholder;
        dialog.NameInput = parts.input;
        dialog.ConfirmBtn = parts.confirm;
        dialog.CancelBtn = parts.cancel;
    });
}

} // namespace Talvorin::UITemplates
