/*
 * Draws the story's say dialog, choices and camera fades. Register files Build as a template;
 * Build lays out the widgets and fills the view's references to them. Awake records how those
 * widgets look at first and wires the taps, and LateUpdate then copies the active dialogs' and the
 * camera manager's state into the widgets. Taps go the other way, to whichever dialog is active at
 * that moment. Option slots are reused between menus, so the looks recorded in Awake are what a
 * slot returns to when a skin or priced look ends.
 */
#include "narrative/StoryView.h"

#include <algorithm>

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FullScreenFade.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/SpriteRenderer.h"
#include "narrative/CameraManager.h"
#include "narrative/DialogInput.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"
#include "narrative/StoryServices.h"
#include "narrative/View.h"
#include "ui/UIAssetPaths.h"

namespace Tessel {

namespace {

using namespace Talvorin::UITemplateKit;
namespace Paths = Talvorin::UIAssetPaths;

// Tints the picture of an option that cannot be picked; ShowMenu puts white back when it can.
constexpr Engine::Color kGrey{0.55f, 0.55f, 0.55f, 0.8f};

// Builds the view's object tree. Pictures, options and timer start hidden or transparent, and the
// Show methods reveal them when there is something to show.
void Build(Engine::GameObject& root) {
    AddCanvas(root, StoryView::kSortingOrder);
    auto& view = root.AddComponent<StoryView>();

    // The cross-fade's picture lies over the world, under everything else of the view.
    auto* cross = Fill("CrossFade", &root);
    // Alpha 0 keeps the full-screen image invisible until ShowCamera has a cross-fade to draw.
    view.crossFade = &AddImage(*cross, "", Engine::Color(1, 1, 1, 0), ImageFit::Stretch);
    view.crossFade->SetRaycastTarget(false);

    // The panel is anchored to the middle of the bottom edge and raised by 40 units.
    auto* say = Node("SayDialog", &root, {1020, 440});
    Anchor(*say->GetComponent<Engine::RectTransform>(), {0.5f, 0}, {0.5f, 0});
    say->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 40});
    view.sayGroup = &say->AddComponent<Engine::CanvasGroup>();
    auto& panel = AddImage(*say, Paths::kDialogPanel, Engine::Color(1, 1, 1, 0.94f));
    auto& tap = say->AddComponent<Engine::Button>();
    tap.targetGraphic = &panel;
    view.sayButton = &tap;
    view.nameLabel = &AddLabel(*Node("NameText", say, {900, 70}, {0, 150}), "", 54, Engine::TextAlignment::Left);
    view.storyLabel = &AddLabel(*Node("StoryText", say, {900, 280}, {0, -40}), "", 46, Engine::TextAlignment::TopLeft);
    // ShowSay moves the story text aside using this rectangle, so changing its size or place also
    // changes the text's width beside a picture.
    auto* picture = Node("CharacterImage", say, {220, 280}, {-340, -40});
    view.characterImage = &AddImage(*picture, "", Engine::Color::White(), ImageFit::Stretch);
    view.characterImage->SetRaycastTarget(false);
    picture->SetActive(false);

    auto* menu = Node("MenuDialog", &root, {900, 900}, {0, 120});
    for (std::size_t i = 0; i < StoryView::kButtons; ++i) {
        // Options are 120 high and 140 apart, which leaves a gap of 20: slot 0 sits at y 380, slot
        // 1 at 240, slot 2 at 100.
        auto* object = Node("Option" + std::to_string(i), menu, {860, 120}, {0, 380 - float(i) * 140});
        auto& button = AddButton(*object, Paths::kButtonPurple, "", 48);
        StoryView::OptionButton& option = view.options[i];
        option.button = &button;
        option.image = object->GetComponent<Engine::Image>();
        // Looked up before the next two labels are added, so the search can only meet the one that
        // came with the button.
        option.label = object->GetComponentInChildren<Engine::TextLabel>(true);
        // A priced option's text leaves the right end to its cost and coin.
        option.labelWithIcon = &AddLabel(*Node("TextWithIcon", object, {600, 120}, {-110, 0}), "", 48);
        // Text, cost and coin share the 860-wide option without overlapping: the text spans x -410
        // to 190, the cost 235 to 345 and the coin 353 to 417.
        option.cost = &AddLabel(*Node("Cost", object, {110, 90}, {290, 0}), "", 42, Engine::TextAlignment::Right,
                                Engine::Color::Black());
        option.icon = &AddImage(*Node("Coin", object, {64, 64}, {385, 0}), Paths::kIconCoin);
        option.icon->SetRaycastTarget(false);
        option.juicyBackground = LoadSprite(StoryView::kJuicyBackground);
        option.juicySpriteStates.pressedSprite = LoadSprite(StoryView::kJuicyPressed);
        option.juicySpriteStates.disabledSprite = LoadSprite(StoryView::kJuicyDisabled);
        object->SetActive(false);
    }
    auto* timer = Node("Timer", menu, {860, 18}, {0, 470});
    view.timerBar = &AddImage(*timer, Paths::kProgressBarFill);
    // The Filled type is what makes SetFillAmount in ShowMenu shorten the bar.
    view.timerBar->SetType(Engine::ImageType::Filled);
    view.timerBar->SetFillMethod(Engine::FillMethod::Horizontal);
    timer->SetActive(false);
}

// Text that does not parse as a colour gives white.
Engine::Color ColorOf(const std::string& text) {
    const auto c = Engine::ParseRichTextColor(text);
    return c ? Engine::Color(c->r, c->g, c->b, c->a) : Engine::Color::White();
}

// The option's texts: a price shows its cost and coin beside the text-with-icon; the priced
// look writes dark on its light picture; a skin may bring its own text colour.
void ShowOptionTexts(StoryView::OptionButton& button, const MenuDialog::Option& option) {
    const MenuDialog::OptionConfiguration& configuration = option.configuration;
    // The priced look needs a configuration without a skin. With a cost of 30 it shows "30" and
    // the coin; a skinned option with the same cost shows neither and uses the plain label.
    const bool juicy = option.hasConfiguration && !configuration.bSkinnedButton;
    const bool priced = juicy && configuration.cost.has_value();
    Engine::TextLabel* chosen = priced && button.labelWithIcon ? button.labelWithIcon.Get() : button.label.Get();
    // Both labels lie on the same button, so the one not chosen is hidden to keep two texts from
    // overlapping.
    for (Engine::TextLabel* label : {button.label.Get(), button.labelWithIcon.Get()}) {
        if (label)
            label->gameObject().SetActive(label == chosen);
    }
    if (button.cost) {
        button.cost->gameObject().SetActive(priced);
        button.cost->SetText(priced ? std::to_string(*configuration.cost) : "");
    }
    if (button.icon)
        button.icon->gameObject().SetActive(priced);
    if (!chosen)
        return;
    chosen->SetText(option.text);
    Engine::Color color = juicy ? Engine::Color::Black() : Engine::Color::White();
    if (configuration.bSkinnedButton && !configuration.textColor.empty())
        color = ColorOf(configuration.textColor);
    chosen->SetColor(color);
}

} // namespace

// Calling this again leaves the existing registration in place.
void StoryView::Register() {
    if (!Engine::Templates::Contains(kTemplatePath))
        Engine::Templates::Register(kTemplatePath, Build);
}

// A widget reference added to the view or to OptionButton needs a line here too, or visitors will
// pass over it.
void StoryView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(sayGroup);
    visitor.Visit(sayButton);
    visitor.Visit(nameLabel);
    visitor.Visit(storyLabel);
    visitor.Visit(characterImage);
    visitor.Visit(crossFade);
    visitor.Visit(timerBar);
    for (OptionButton& option : options) {
        visitor.Visit(option.button);
        visitor.Visit(option.image);
        visitor.Visit(option.label);
        visitor.Visit(option.labelWithIcon);
        visitor.Visit(option.cost);
        visitor.Visit(option.icon);
    }
}

// Records the template's own layout and button looks before LateUpdate first alters them, then
// attaches the click handlers. Each widget is checked first, so a view lacking some of them still
// wakes.
void StoryView::Awake() {
    if (storyLabel) {
        // ShowSay starts from these values on each frame. Without them the text could not regain
        // its full width after a picture goes away.
        const auto* rect = storyLabel->gameObject().GetComponent<Engine::RectTransform>();
        mStoryTextPosition = rect->anchoredPosition();
        mStoryTextSize = rect->sizeDelta();
    }
    for (std::size_t i = 0; i < kButtons; ++i) {
        if (options[i].button) {
            mNormalStates[i] = options[i].button->spriteState;
            mNormalTransitions[i] = options[i].button->transition;
        }
        if (options[i].image) {
            mNormalBackgrounds[i] = options[i].image->sprite();
        }
    }
    if (sayButton)
        sayButton->onClick.AddListener([] {
            // The dialog is looked up at the time of the tap, not captured, because the active one
            // changes during a story. A tap with no active dialog does nothing.
            if (SayDialog* dialog = SayDialog::ActiveSayDialog())
                dialog->Input().SetDialogClickedFlag();
        });
    for (std::size_t i = 0; i < kButtons; ++i) {
        if (options[i].button)
            options[i].button->onClick.AddListener([this, i] {
                // A slot is not an option number: `mOptionIndex` holds the option that ShowMenu
                // last put in this slot.
                if (MenuDialog* dialog = MenuDialog::ActiveMenuDialog())
                    dialog->Pick(mOptionIndex[i]);
            });
    }
}

void StoryView::LateUpdate() {
    ShowSay();
    ShowMenu();
    ShowCamera();
}

// Without an active dialog only the group's alpha is set to 0; the widgets keep their last
// content, unseen.
void StoryView::ShowSay() {
    const SayDialog* dialog = SayDialog::ActiveSayDialog();
    if (sayGroup)
        sayGroup->alpha = dialog ? dialog->Alpha() : 0.0f;
    if (!dialog)
        return;
    if (nameLabel) {
        nameLabel->SetText(dialog->NameText());
        nameLabel->SetColor(ColorOf(dialog->NameColor()));
    }
    if (storyLabel)
        storyLabel->SetText(dialog->StoryText());
    if (!characterImage)
        return;
    // The path is remembered before loading, so each change is loaded once, and a path that yields
    // no sprite is not tried again every frame.
    if (dialog->CharacterImage() != mShownImage) {
        mShownImage = dialog->CharacterImage();
        const auto& load = StoryServices::Get().loadSprite;
        characterImage->SetSprite(!mShownImage.empty() && load ? load(mShownImage) : nullptr);
    }
    const bool pictured = characterImage->sprite() != nullptr;
    characterImage->gameObject().SetActive(pictured);
    if (!storyLabel)
        return;
    auto* text = storyLabel->gameObject().GetComponent<Engine::RectTransform>();
    Engine::Vector2 position = mStoryTextPosition;
    Engine::Vector2 size = mStoryTextSize;
    if (pictured && dialog->fitTextWithImage) {
        // The text's left edge moves past the picture's right edge; its right edge stays.
        constexpr float kGap = 20;
        const auto* image = characterImage->gameObject().GetComponent<Engine::RectTransform>();
        // With the template's layout the text spans -450 to 450 and the picture's right edge is at
        // -340 + 110 = -230. Adding the gap gives a left edge of -210, so the text becomes 660
        // wide, centred at 120. The max keeps the left edge unchanged when the picture lies wholly
        // to its left.
        const float left =
            std::max(position.x - size.x / 2, image->anchoredPosition().x + image->sizeDelta().x / 2 + kGap);
        const float right = position.x + size.x / 2;
        // A picture reaching past the text's right edge gives width 0, not a negative one.
        size.x = std::max(0.0f, right - left);
        position.x = (left + right) / 2;
    }
    if (text->anchoredPosition() != position)
        text->SetAnchoredPosition(position);
    if (text->sizeDelta() != size)
        text->SetSizeDelta(size);
}

// Fills the option slots from the top in the dialog's display order and hides the rest. With no
// menu showing the order is empty, so every slot and the timer are hidden.
void StoryView::ShowMenu() {
    const MenuDialog* dialog = MenuDialog::ActiveMenuDialog();
    const bool showing = dialog && dialog->IsShowing();
    std::vector<std::size_t> order;
    if (showing)
        order = dialog->DisplayOrder();
    for (std::size_t slot = 0; slot < kButtons; ++slot) {
        OptionButton& button = options[slot];
        if (!button.button)
            continue;
        const bool used = slot < order.size();
        button.button->gameObject().SetActive(used);
        if (!used)
            continue;
        // If the display order is {2, 0}, slot 0 shows option 2 and slot 1 shows option 0, so a
        // tap on slot 0 must pick 2. Options beyond `kButtons` get no slot.
        mOptionIndex[slot] = order[slot];
        const MenuDialog::Option& option = dialog->Options()[order[slot]];
        ShowOptionTexts(button, option);
        button.button->SetInteractable(option.interactable);
        if (button.image)
            button.image->SetColor(option.interactable ? Engine::Color::White() : kGrey);
        const MenuDialog::OptionConfiguration& configuration = option.configuration;
        Look look;
        // A skin takes precedence over the priced look. The order of its five paths matters,
        // because ApplySkin reads them by index: background, highlighted, pressed, selected,
        // disabled.
        if (configuration.bSkinnedButton)
            look.skin = {configuration.background, configuration.highlightedSprite, configuration.pressedSprite,
                         configuration.selectedSprite, configuration.disabledSprite};
        else
            look.juicy = option.hasConfiguration;
        if (look != mLooks[slot]) // loaded once per change, not every frame
            ApplyLook(slot, look);
    }
    if (timerBar) {
        const bool timing = showing && dialog->TimerRunning();
        timerBar->gameObject().SetActive(timing);
        if (timing)
            timerBar->SetFillAmount(dialog->TimerValue());
    }
}

// Switches a slot to a new look, writing its background, state pictures and transition anew so
// nothing of the look before remains. The caller has checked that the slot has a button.
void StoryView::ApplyLook(std::size_t slot, const Look& look) {
    mLooks[slot] = look;
    OptionButton& button = options[slot];
    if (button.image)
        button.image->SetOverrideSprite(nullptr); // a state picture of the look before
    if (!look.juicy) {
        ApplySkin(slot, look.skin);
        return;
    }
    if (button.image)
        button.image->SetSprite(button.juicyBackground ? button.juicyBackground : mNormalBackgrounds[slot]);
    const Engine::SpriteState& states = button.juicySpriteStates;
    // One state picture is enough to use the priced set whole, with its unset states left empty.
    // With none, the button returns to its recorded states and transition.
    const bool anyState =
        states.highlightedSprite || states.pressedSprite || states.selectedSprite || states.disabledSprite;
    button.button->spriteState = anyState ? states : mNormalStates[slot];
    button.button->transition = anyState ? Engine::Selectable::Transition::SpriteSwap : mNormalTransitions[slot];
}

// Applies a skin's pictures, filling gaps from the looks recorded in Awake. An empty skin
// therefore restores the normal button, which is how a plain option after a skinned one is drawn.
void StoryView::ApplySkin(std::size_t slot, const Skin& skin) {
    const auto& load = StoryServices::Get().loadSprite;
    const auto picture = [&load](const std::string& path) {
        return !path.empty() && load ? load(path) : std::shared_ptr<Engine::Sprite>();
    };
    OptionButton& button = options[slot];
    // The background is the image's own sprite: a state swap draws its picture over it.
    if (button.image) {
        auto background = picture(skin[0]);
        button.image->SetSprite(background ? background : mNormalBackgrounds[slot]);
    }
    // Tests the paths, not the loaded pictures, and skips the background at index 0: a skin with
    // only a background keeps the button's normal states.
    const bool anyState = std::any_of(skin.begin() + 1, skin.end(), [](const std::string& s) { return !s.empty(); });
    Engine::Button& target = *button.button;
    const Engine::SpriteState& normal = mNormalStates[slot];
    if (!anyState) {
        target.spriteState = normal;
        target.transition = mNormalTransitions[slot];
        return;
    }
    // An unset state keeps the button's own picture; the selected one is taken as given.
    const auto orNormal = [&picture](const std::string& path, const std::shared_ptr<Engine::Sprite>& own) {
        auto sprite = picture(path);
        return sprite ? sprite : own;
    };
    // With only a pressed path set, the highlighted and disabled pictures come from the normal
    // look, the selected one is null, and the transition is still SpriteSwap.
    target.spriteState.highlightedSprite = orNormal(skin[1], normal.highlightedSprite);
    target.spriteState.pressedSprite = orNormal(skin[2], normal.pressedSprite);
    target.spriteState.selectedSprite = picture(skin[3]);
    target.spriteState.disabledSprite = orNormal(skin[4], normal.disabledSprite);
    target.transition = Engine::Selectable::Transition::SpriteSwap;
}

void StoryView::ShowCamera() {
    CameraManager& camera = CameraManager::Instance();
    // Set before the check below, so the full-screen fade works even in a view without a
    // cross-fade image.
    Engine::FullScreenFade::Instance().SetAlpha(camera.FadeAlpha());
    if (!crossFade)
        return;
    // The picture found for the view, which may be an ancestor's.
    const Engine::SpriteRenderer* renderer = camera.CrossFadeView() ? camera.CrossFadeRenderer() : nullptr;
    if (renderer && renderer->sprite) {
        crossFade->SetSprite(renderer->sprite);
        crossFade->SetColor({1, 1, 1, camera.CrossFadeAlpha()});
    } else {
        // The last sprite stays on the image; alpha 0 is what hides it.
        crossFade->SetColor({1, 1, 1, 0});
    }
}

} // namespace Tessel
