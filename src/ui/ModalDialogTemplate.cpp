/*
 * Builds the modal dialog's object tree in code and stores its parts in the fields of the
 * ModalDialog component on the root. RegisterModalDialog hands Templates a building function under
 * the dialog's template path. That function makes a dimmed root, a panel whose height follows its
 * content, and the panel's rows from the title down to the buttons. Column sets up the vertical
 * stacks and DialogButton makes the wide buttons, reaching the price and key fields of the green
 * ones through GreenParts. The rows for picture, scrolled text, progress and toggle are built
 * unconditionally.
 */
#include "core/app/UITemplateKit.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "ui/ModalDialog.h"
#include "ui/UIAssetPaths.h"
#include "ui/UITemplates.h"

namespace Talvorin::UITemplates {

using namespace UITemplateKit;

namespace {

constexpr float kPanelWidth = 900.0f;
// The panel's column is padded by 60 on the left and on the right, which leaves 900 - 2 * 60 = 780
// for a row. Change it together with kPanelWidth and that padding.
constexpr float kContentWidth = 780.0f;

// Forced expansion is off so that children are not stretched over spare room and gather at the top
// centre instead. The group is returned so that callers can add padding or keep it in the dialog.
Engine::VerticalLayoutGroup& Column(Engine::GameObject& object, float spacing) {
    auto& column = object.AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    column.childAlignment = Engine::TextAnchor::UpperCenter;
    return column;
}

// Addresses of the dialog's own Ref fields, through which DialogButton stores the extra parts of a
// green button. The pointers it writes through must not be null, as they are dereferenced without
// a check.
struct GreenParts {
    Engine::Ref<Engine::Button>* button;
    Engine::Ref<Engine::TextLabel>* label;
    Engine::Ref<Engine::RectTransform>* moneyGroup;
    Engine::Ref<Engine::TextLabel>* moneyLabel;
    Engine::Ref<Engine::Image>* keyIcon;
};

// A wide button with its label and, for green buttons, a price or a key beside it.
void DialogButton(Engine::GameObject& parent, const char* name, const char* sprite, Engine::Ref<Engine::Button>& button,
                  Engine::Ref<Engine::TextLabel>& label, const GreenParts* green = nullptr) {
    // The size is given twice: to the node itself and, on the next line, as the preferred size
    // that the button column reads when it arranges its children.
    auto* object = Node(name, &parent, {620, 130});
    PreferredSize(*object, 620, 130);
    auto& image = AddImage(*object, sprite);
    auto& b = object->AddComponent<Engine::Button>();
    b.targetGraphic = &image;
    button = &b;
    auto* row = Fill("Row", object);
    auto& layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout.spacing = 16;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.childAlignment = Engine::TextAnchor::MiddleCenter;
    // The label starts with width 0 and gets its room from the row. Without wrapping, a long
    // caption stays on one line instead of breaking to fit a narrow node.
    auto* text = Node("Label", row, {0, 100});
    label = &AddLabel(*text, "", 50);
    label->SetWrapping(false);
    // Purple and red buttons end here with just a label, so they have no Money or Key node.
    if (!green)
        return;
    // Coin and price share one parent, and the dialog receives that parent's RectTransform, so the
    // pair can be handled as a single unit.
    auto* money = Node("Money", row, {0, 90});
    auto& moneyRow = money->AddComponent<Engine::HorizontalLayoutGroup>();
    moneyRow.spacing = 6;
    moneyRow.childForceExpandWidth = false;
    moneyRow.childAlignment = Engine::TextAnchor::MiddleCenter;
    auto* coin = Node("Coin", money, {64, 64});
    PreferredSize(*coin, 64, 64);
    AddImage(*coin, UIAssetPaths::kIconCoin);
    auto* price = Node("Price", money, {0, 80});
    *green->moneyLabel = &AddLabel(*price, "", 50);
    (*green->moneyLabel)->SetWrapping(false);
    *green->moneyGroup = money->GetComponent<Engine::RectTransform>();
    // The key is a sibling of Money, not a child, so it can be shown without the price.
    auto* key = Node("Key", row, {64, 64});
    PreferredSize(*key, 64, 64);
    *green->keyIcon = &AddImage(*key, UIAssetPaths::kIconKey);
    *green->button = button;
    (void)green->label;
}

} // namespace

void RegisterModalDialog() {
    // The function captures nothing, so it stays valid after RegisterModalDialog has returned.
    Engine::Templates::Register(ModalDialog::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        auto& dialog = root.AddComponent<ModalDialog>();
        dialog.canvasGroup = &root.AddComponent<Engine::CanvasGroup>();
        // The dimmer takes every touch that misses the panel.
        auto& dimmer = root.AddComponent<Engine::Image>();
        // An alpha of 0.72 lets 28 percent of the screen behind show through.
        dimmer.SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.72f));

        // The height of 0 is a placeholder: the ContentSizeFitter below sets it from the preferred
        // height of the column.
        auto* panel = Node("Panel", &root, {kPanelWidth, 0});
        AddImage(*panel, UIAssetPaths::kDialogPanel);
        // Rows stack in the order they are created, 34 apart. The progress bar (48) and its text
        // (60), for example, take 48 + 34 + 60 = 142 together.
        auto& column = Column(*panel, 34);
        column.padding = {60, 60, 70, 70};
        panel->AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);

        // Title and subtitle get a column of their own so that they sit 8 apart rather than the
        // panel's 34, and so that the dialog can treat them as one block.
        auto* titlePanel = Node("TitlePanel", panel, {kContentWidth, 0});
        Column(*titlePanel, 8);
        // The height is passed as -1, unlike the fixed 400 of the picture area, because this block
        // has to grow with its text.
        PreferredSize(*titlePanel, kContentWidth, -1);
        dialog.titlePanel = titlePanel->GetComponent<Engine::RectTransform>();
        auto* title = Node("Title", titlePanel, {kContentWidth, 0});
        PreferredSize(*title, kContentWidth, -1);
        dialog.title = &AddLabel(*title, "", 64, Engine::TextAlignment::Center, Engine::Color(1.0f, 0.88f, 0.55f));
        auto* subTitle = Node("SubTitle", titlePanel, {kContentWidth, 0});
        PreferredSize(*subTitle, kContentWidth, -1);
        dialog.subTitle = &AddLabel(*subTitle, "", 42, Engine::TextAlignment::Center, Engine::Color(0.85f, 0.8f, 1.0f));

        // This container has no layout group, so the glow, the picture and the play button
        // overlap. They are created from back to front.
        auto* imageArea = Node("DialogImageContainer", panel, {kContentWidth, 400});
        PreferredSize(*imageArea, kContentWidth, 400);
        dialog.dialogImageContainer = imageArea;
        auto* glow = Fill("Glow", imageArea);
        dialog.glowImage = &AddImage(*glow, "", Engine::Color(1.0f, 0.85f, 1.0f, 0.25f));
        auto* picture = Fill("Image", imageArea);
        dialog.dialogImage = &AddImage(*picture, "");
        // The picture is fitted inside the 780 by 400 area without distortion; a square one shows
        // at 400 by 400.
        dialog.dialogImage->SetPreserveAspect(true);
        auto* play = Node("VideoPlayButton", imageArea, {160, 160});
        dialog.videoPlayButton = &AddButton(*play, UIAssetPaths::kButtonPurple, "\xE2\x96\xB6", 70);

        auto* desc = Node("Description", panel, {kContentWidth, 0});
        PreferredSize(*desc, kContentWidth, -1);
        dialog.desc = &AddLabel(*desc, "", 48);
        dialog.desc->SetRaycastTarget(true); // links are found under the pointer

        auto* scroll = Node("ScrollView", panel, {kContentWidth, 420});
        PreferredSize(*scroll, kContentWidth, 420);
        dialog.scrollView = scroll->GetComponent<Engine::RectTransform>();
        dialog.scrollViewText = &AddLabel(*Fill("Text", scroll), "", 38, Engine::TextAlignment::TopLeft);

        auto* bar = Node("ProgressBar", panel, {kContentWidth, 48});
        PreferredSize(*bar, kContentWidth, 48);
        AddImage(*bar, UIAssetPaths::kProgressBarBack);
        auto& progress = bar->AddComponent<ProgressBar>();
        // The fill covers the whole bar and is cropped horizontally by its fill amount: 0 shows
        // nothing, 0.5 shows 390 of the 780. ProgressBar is given this image, not the background.
        auto& fill = AddImage(*Fill("Fill", bar), UIAssetPaths::kProgressBarFill);
        fill.SetType(Engine::ImageType::Filled);
        fill.SetFillMethod(Engine::FillMethod::Horizontal);
        fill.SetFillAmount(0);
        progress.image = &fill;
        dialog.progressBar = &progress;
        auto* progressText = Node("ProgressText", panel, {kContentWidth, 60});
        PreferredSize(*progressText, kContentWidth, 60);
        dialog.progressText = &AddLabel(*progressText, "", 40);

        auto* toggleGroup = Node("ToggleGroup", panel, {kContentWidth, 90});
        PreferredSize(*toggleGroup, kContentWidth, 90);
        dialog.toggleGroup = &Column(*toggleGroup, 0);
        auto* toggleObject = Node("Toggle0", toggleGroup, {kContentWidth, 90});
        PreferredSize(*toggleObject, kContentWidth, 90);
        // Offsets count from the row's centre. The box centre is at -390 + 40 = -350, so the 72
        // wide box spans -386 to -314. The label below is 670 wide around 50, spanning -285 to
        // 385, which keeps it clear of the box.
        auto& box =
            AddImage(*Node("Box", toggleObject, {72, 72}, {-kContentWidth / 2 + 40, 0}), UIAssetPaths::kToggleOff);
        // As a child of the box, the check mark lies exactly over it; the toggle shows it while
        // on.
        auto& check = AddImage(*Node("Check", &box.gameObject(), {72, 72}), UIAssetPaths::kToggleOn);
        auto& toggle = toggleObject->AddComponent<Engine::Toggle>();
        toggle.targetGraphic = &box;
        toggle.graphic = &check;
        dialog.toggleButton0 = &toggle;
        dialog.toggleButton0Label = &AddLabel(*Node("Label", toggleObject, {kContentWidth - 110, 80}, {50, 0}), "", 40,
                                              Engine::TextAlignment::Left);

        auto* buttons = Node("ButtonGroup", panel, {kContentWidth, 0});
        PreferredSize(*buttons, kContentWidth, -1);
        // Two buttons, for example, need 130 + 24 + 130 plus the 10 of padding above, 294 in all.
        auto& buttonColumn = Column(*buttons, 24);
        buttonColumn.padding = {0, 0, 10, 0};
        dialog.buttonGroup = &buttonColumn;
        DialogButton(*buttons, "PurpleButton0", UIAssetPaths::kButtonPurple, dialog.purpleButton0,
                     dialog.purpleButton0Label);
        // The struct is a local that is used just during the call below; what lasts are the dialog
        // fields it points to.
        GreenParts green0{&dialog.greenButton0, &dialog.greenButton0Label, &dialog.greenButton0moneyGroup,
                          &dialog.greenButton0moneyLabel, &dialog.greenButton0keyIcon};
        DialogButton(*buttons, "GreenButton0", UIAssetPaths::kButtonGreen, dialog.greenButton0,
                     dialog.greenButton0Label, &green0);
        DialogButton(*buttons, "RedButton0", UIAssetPaths::kButtonRed, dialog.redButton0, dialog.redButton0Label);
        GreenParts green1{&dialog.greenButton1, &dialog.greenButton1Label, &dialog.greenButton1moneyGroup,
                          &dialog.greenButton1moneyLabel, &dialog.greenButton1keyIcon};
        DialogButton(*buttons, "GreenButton1", UIAssetPaths::kButtonGreen, dialog.greenButton1,
                     dialog.greenButton1Label, &green1);

        auto* close = Node("AltCloseButton0", panel, {110, 110});
        // The next line uses the LayoutElement without a null check and so relies on PreferredSize
        // having added it. Ignoring layout keeps the close button out of the column, where it
        // would otherwise become one more row.
        PreferredSize(*close, 110, 110);
        close->GetComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
        auto& closeRect = *close->GetComponent<Engine::RectTransform>();
        // Anchored to the top right corner, the button follows it whatever height the panel gets.
        // Its centre lies 30 inside both edges, and with a half size of 55 it sticks out by 25.
        Anchor(closeRect, {1, 1}, {0.5f, 0.5f});
        closeRect.SetAnchoredPosition({-30, -30});
        auto& closeImage = AddImage(*close, UIAssetPaths::kButtonAltClose);
        auto& closeButton = close->AddComponent<Engine::Button>();
        closeButton.targetGraphic = &closeImage;
        dialog.altCloseButton0 = &closeButton;
    });
}

} // namespace Talvorin::UITemplates
