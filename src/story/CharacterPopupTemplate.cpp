/*
 * Creates the popup's object tree in code and stores each part in the public fields of
 * CharacterPopup and its two UprightReversedWidget components, so those can later fill, show or
 * hide them by reference. Build goes from the panel to the header rows, then the four sections
 * that share the middle area, then the footer. Bar, Bookmark and BuildWidget make the pieces that
 * occur more than once. Labels whose text depends on the route start empty, and Reset runs last.
 */
#include "story/CharacterPopupTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "story/CharacterPopup.h"
#include "story/UprightReverseBtnsTemplate.h"
#include "story/UprightReversedWidget.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

// Gives back two things: the fill image as the result, and the backing object through `group`. The
// fill is a child of the backing, so switching the group off hides the whole bar.
Engine::Image& Bar(Engine::GameObject& parent, const char* name, Engine::Vector2 size, Engine::Vector2 at,
                   Engine::GameObject*& group) {
    group = Node(name, &parent, size, at);
    AddImage(*group, UIAssetPaths::kProgressBarBack);
    auto& fill = AddImage(*Fill("Fill", group), UIAssetPaths::kProgressBarFill);
    // A filled image is drawn according to its fill amount, so progress changes neither its size
    // nor its sprite.
    fill.SetType(Engine::ImageType::Filled);
    return fill;
}

// A second filled image on the same bar, at half opacity. It has its own fill amount, so it can
// mark a place apart from the bar's real progress.
Engine::Image& Bookmark(Engine::GameObject& bar) {
    auto& mark = AddImage(*Fill("Bookmark", &bar), UIAssetPaths::kProgressBarFill, Engine::Color(1, 1, 1, 0.5f));
    mark.SetType(Engine::ImageType::Filled);
    return mark;
}

// One row for each pairing of the two endings with the three seal states. Both widgets get the
// same six rows, so the table does not tell a widget which ending it stands for.
void FillSeals(UprightReversedWidget& widget) {
    using State = UprightReversedWidget::SealState;
    using Art = UprightReverseBtnsTemplate;
    widget.sealInfo = {{
        {MenuChoiceType::Upright, State::Normal, LoadSprite(Art::kUprightSealUnlocked)},
        {MenuChoiceType::Upright, State::Locked, LoadSprite(Art::kUprightSealLocked)},
        {MenuChoiceType::Upright, State::Completed, LoadSprite(Art::kUprightSealCompleted)},
        {MenuChoiceType::Reversed, State::Normal, LoadSprite(Art::kReverseSealUnlocked)},
        {MenuChoiceType::Reversed, State::Locked, LoadSprite(Art::kReverseSealLocked)},
        {MenuChoiceType::Reversed, State::Completed, LoadSprite(Art::kReverseSealCompleted)},
    }};
}

// Used unchanged for the upright and the reversed half. The seal image starts with the unlocked
// upright art in both; the reversed art is reached only through the rows of sealInfo.
void BuildWidget(UprightReversedWidget& widget, Engine::GameObject& object) {
    // Bar reports its group through a raw pointer, so a local takes it first and is then copied
    // into the widget's field.
    Engine::GameObject* bar = nullptr;
    widget.fillProgress = &Bar(object, "Progress", {260, 18}, {0, -40}, bar);
    widget.progressBarGroup = bar;
    widget.bookmark = &Bookmark(*bar);
    // Green and grey strips lie on the same 260 by 4 area, so they cover each other when both are
    // active. As children of the bar they also disappear with progressBarGroup.
    widget.fillGreen = Node("Green", bar, {260, 4}, {0, -12});
    AddImage(*widget.fillGreen, UIAssetPaths::kProgressBarFill, Engine::Color(0.3f, 0.8f, 0.4f, 1));
    widget.fillGrey = Node("Grey", bar, {260, 4}, {0, -12});
    AddImage(*widget.fillGrey, UIAssetPaths::kProgressBarBack, Engine::Color(0.5f, 0.5f, 0.5f, 1));
    widget.statusLabel = &AddLabel(*Node("Status", &object, {280, 40}, {0, 80}), "", 26);
    widget.progressLabel = &AddLabel(*Node("ProgressLabel", &object, {280, 36}, {0, 0}), "", 24);
    widget.notYetUnlockedLabel = &AddLabel(*Node("NotYetUnlocked", &object, {280, 40}, {0, 40}), "", 26);
    auto* seal = Node("Seal", &object, {90, 90}, {0, 150});
    widget.sealImage = &AddImage(*seal, UprightReverseBtnsTemplate::kUprightSealUnlocked);
    // The button sits on the seal's own object, which makes the picture itself the thing to tap.
    widget.SealButton = &seal->AddComponent<Engine::Button>();
    // The action and tooltip buttons have the same size and place, so only one of them should be
    // active at a time.
    widget.ActionButton =
        &AddButton(*Node("Action", &object, {240, 80}, {0, -110}), UIAssetPaths::kButtonGreen, "PLAY", 30);
    widget.ToolTipButton =
        &AddButton(*Node("ToolTip", &object, {240, 80}, {0, -110}), UIAssetPaths::kButtonPurple, "?", 30);
    widget.topSpacer = Node("TopSpacer", &object, {280, 20}, {0, 200});
    FillSeals(widget);
}

} // namespace

CharacterPopup& CharacterPopupTemplate::Build(Engine::GameObject& parent) {
    auto* object = Node("CharacterPopup", &parent, {kWidth, kHeight});
    AddImage(*object, UIAssetPaths::kDialogPanel);
    auto& popup = object->AddComponent<CharacterPopup>();

    popup.mainNameLabel = &AddLabel(*Node("Name", object, {560, 60}, {0, 260}), "", 44);
    popup.publishedBooksLabel = &AddLabel(*Node("PublishedBooks", object, {560, 40}, {0, 210}), "", 28);
    popup.tbcGroup = Node("ToBeContinued", object, {160, 36}, {-220, 260});
    AddLabel(*popup.tbcGroup, "TBC", 22);
    Engine::GameObject* bar = nullptr;
    popup.mainFillProgress = &Bar(*object, "Progress", {520, 22}, {0, 160}, bar);
    popup.mainProgressBarGroup = bar;
    popup.mainBookmark = &Bookmark(*bar);
    popup.mainDescription =
        &AddLabel(*Node("Description", object, {560, 120}, {0, 100}), "", 26, Engine::TextAlignment::Center);

    // This section, ContinueSoon, Endings and AllDone overlap in the middle of the panel. Build
    // leaves their visibility alone, so it has to be settled afterwards.
    popup.greyNormalGroup = Node("Reading", object, {580, 260}, {0, -60});
    popup.greyNormalStatusLabel = &AddLabel(*Node("Status", popup.greyNormalGroup.Get(), {560, 44}, {0, 90}), "", 30);
    popup.greyNormalCurrentBookLabel =
        &AddLabel(*Node("CurrentBook", popup.greyNormalGroup.Get(), {560, 40}, {0, 40}), "", 28);
    popup.NormalActionBtn = &AddButton(*Node("Action", popup.greyNormalGroup.Get(), {320, 100}, {0, -60}),
                                       UIAssetPaths::kButtonGreen, "", 34);
    // AddButton returns only the button, so its label is looked up among the children. The menu
    // button's label is found the same way.
    popup.normalButtonLabel = popup.NormalActionBtn->gameObject().GetComponentInChildren<Engine::TextLabel>();

    popup.greyTBCGroup = Node("ContinueSoon", object, {580, 260}, {0, -60});
    popup.greyTBCLabel = &AddLabel(*Fill("Label", popup.greyTBCGroup.Get()), "", 30);

    popup.greyUREndingGroup = Node("Endings", object, {600, 420}, {0, -40});
    // The halves are 290 wide and centred at -150 and 150, so they cover -295 to -5 and 5 to 295:
    // a gap of 10 inside the group's 600.
    auto* upright = Node("Upright", popup.greyUREndingGroup.Get(), {290, 420}, {-150, 0});
    popup.uprightWidget = &upright->AddComponent<UprightReversedWidget>();
    BuildWidget(*popup.uprightWidget, *upright);
    auto* reversed = Node("Reversed", popup.greyUREndingGroup.Get(), {290, 420}, {150, 0});
    popup.reversedWidget = &reversed->AddComponent<UprightReversedWidget>();
    BuildWidget(*popup.reversedWidget, *reversed);

    popup.greyAllDoneGroup = Node("AllDone", object, {580, 260}, {0, -60});
    popup.allDoneLabel = &AddLabel(*Fill("Label", popup.greyAllDoneGroup.Get()), "ALL DONE", 30);

    popup.footerButtonGroup = Node("Footer", object, {580, 90}, {0, -260});
    popup.MenuBtn = &AddButton(*Fill("Menu", popup.footerButtonGroup.Get()), UIAssetPaths::kButtonPurple, "", 30);
    popup.menuButtonLabel = popup.MenuBtn->gameObject().GetComponentInChildren<Engine::TextLabel>();
    // With a 640 by 620 panel the centre is at (270, 260). Half of the button's 80 reaches 310 and
    // 300, which leaves a margin of 10 to the panel's corner.
    popup.closeButton = &AddButton(*Node("Close", object, {80, 80}, {kWidth / 2 - 50, kHeight / 2 - 50}),
                                   UIAssetPaths::kButtonAltClose, "", 20);
    // Has to stay below the wiring, so that the fields are set by the time it runs.
    popup.Reset();
    return popup;
}

} // namespace Talvorin
