/*
 * Builds the whole node tree of the tarot screen in code and stores pointers to its parts in the
 * fields of the view components. BuildTarotView is the entry point: it makes the root, calls a
 * builder for each layer and then links the layers to one another. The order of those calls is
 * also the stacking order, because a node added later lies above its earlier siblings. Some
 * builders need the results of others: the swiper takes the card layer and the character stage,
 * and the say box takes the say dialog. The views start inactive and many labels start empty, so
 * texts and visibility are left to the components at run time.
 */
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "dailies/DailiesEffectAssets.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/RedeemEffects.h"
#include "dailies/TarotCardInterpretationView.h"
#include "dailies/TarotCardStageView.h"
#include "dailies/TarotCharacterCardSelectView.h"
#include "dailies/TarotCheckInView.h"
#include "dailies/TarotDayIcon.h"
#include "dailies/TarotDayReadingIcon.h"
#include "dailies/TarotMenuView.h"
#include "dailies/TarotOptionButton.h"
#include "dailies/TarotReadingView.h"
#include "dailies/TarotSayBox.h"
#include "dailies/TarotShuffleView.h"
#include "dailies/TarotSwiper.h"
#include "dailies/TarotView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/ParticleSystem.h"
#include "narrative/Character.h"
#include "narrative/DialogController.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "runtime/Enum.h"
#include "ui/UIAssetPaths.h"
#include "ui/WidgetAssetPaths.h"

namespace Talvorin::DailiesTemplates {

using namespace UITemplateKit;

namespace {

const Engine::Color kPanel{0.16f, 0.1f, 0.24f, 0.92f};
const Engine::Color kGold{1.0f, 0.86f, 0.45f, 1.0f};
// Only the colour channels are used: Dim puts its own alpha argument in place of the 1 given here.
const Engine::Color kDim{0.0f, 0.0f, 0.0f, 1.0f};

// Puts the dialog panel picture on an existing node and takes it out of hit testing, so a panel
// that serves as mere background does not swallow taps.
Engine::Image& Panel(Engine::GameObject& object, Engine::Color color = kPanel) {
    auto& image = AddImage(object, UIAssetPaths::kDialogPanel, color);
    image.SetRaycastTarget(false);
    return image;
}

// Makes a child node with a centred label on it. Callers that need another alignment, such as the
// reading text or the say box, call AddLabel directly.
Engine::TextLabel& Label(Engine::GameObject* parent, const char* name, Engine::Vector2 size, Engine::Vector2 at,
                         std::string text, float fontSize, Engine::Color color = Engine::Color::White()) {
    return AddLabel(*Node(name, parent, size, at), std::move(text), fontSize, Engine::TextAlignment::Center, color);
}

// Makes a full-size black layer. Unlike Panel it leaves the hit-test setting as AddImage made it.
Engine::GameObject* Dim(const char* name, Engine::GameObject* parent, float alpha) {
    auto* object = Fill(name, parent);
    AddImage(*object, UIAssetPaths::kDialogPanel, Engine::Color(kDim.r, kDim.g, kDim.b, alpha), ImageFit::Stretch);
    return object;
}

// Builds one character's card and stores its parts in that character's five fields of the view.
// The enumerator's name drives everything: node names, portrait path and visible caption, so
// renaming an enumerator changes all three.
void BuildCharacterCard(TarotCharacterCardSelectView& view, Engine::GameObject& parent, TarotCharacters who,
                        Engine::Vector2 at) {
    const std::string name = Runtime::EnumToString(who);
    std::string lower = name;
    // Lowers the first letter by ASCII arithmetic, which holds only for names that start with A to
    // Z: 'K' is 75, 75 - 65 + 97 = 107, which is 'k', so "Kesh" gives nodes such as "keshCard".
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    auto* card = Node(lower + "Card", &parent, {300, 480}, at);
    // Added before the face so that it lies behind it. At 340 by 520 against 300 by 480 it shows
    // as a rim of 20 units on each side once it is switched on.
    auto* glow = Node(lower + "Glow", card, {340, 520});
    AddImage(*glow, UIAssetPaths::kDialogPanel, kGold).SetRaycastTarget(false);
    glow->SetActive(false);
    auto* face = Node(lower + "Button", card, {300, 480});
    auto& frame = AddImage(*face, UIAssetPaths::kDialogPanel, kPanel);
    auto& button = face->AddComponent<Engine::Button>();
    button.targetGraphic = &frame;
    // For Kesh the path is Assets/Art/Portraits/Kesh/Kesh_Neutral.png, so folder and file must be
    // spelled exactly like the enumerator. The portrait ignores taps, which leaves them to the
    // frame behind it.
    auto& portrait = AddImage(*Node("portrait", face, {280, 400}, {0, 30}),
                              "Assets/Art/Portraits/" + name + "/" + name + "_Neutral.png");
    portrait.SetRaycastTarget(false);
    Label(face, "name", {280, 60}, {0, -200}, name, 44, kGold);
    auto* badge = Node(lower + "Badge", card, {90, 90}, {120, 210});
    auto* badgeGlow = Node(lower + "BadgeGlow", badge, {130, 130});
    AddImage(*badgeGlow, UIAssetPaths::kAlertDot, kGold).SetRaycastTarget(false);
    badgeGlow->SetActive(false);
    AddImage(*badge, UIAssetPaths::kAlertDot).SetRaycastTarget(false);
    // append changes the string in place, so this has to be its last use as a prefix: from here on
    // it reads "keshBadgeText" and no longer "kesh".
    auto& badgeText = Label(badge, lower.append("BadgeText").c_str(), {90, 90}, {}, "", 46);
    badge->SetActive(false);
    // Each character has its own named fields in the view, so the parts are assigned case by case.
    // A new card field needs a line in all three branches.
    switch (who) {
    case TarotCharacters::Kesh:
        view.keshButton = &button, view.keshGlow = glow, view.keshBadge = badge, view.keshBadgeGlow = badgeGlow;
        view.keshBadgeText = &badgeText;
        break;
    case TarotCharacters::Vilme:
        view.vilmeButton = &button, view.vilmeGlow = glow, view.vilmeBadge = badge, view.vilmeBadgeGlow = badgeGlow;
        view.vilmeBadgeText = &badgeText;
        break;
    // Corvan is handled as the default, so a further enumerator passed in here would overwrite
    // Corvan's fields.
    default:
        view.corvanButton = &button, view.corvanGlow = glow, view.corvanBadge = badge;
        view.corvanBadgeGlow = badgeGlow, view.corvanBadgeText = &badgeText;
        break;
    }
}

// A day icon's fireworks (a holder lifted out while they play) and its dissolve pictures.
template <class Icon>
void DayEffects(Icon& icon, Engine::GameObject& iconObject) {
    // Works for any icon type that has the six fields assigned below, which is how the ordinary
    // days and day 7 share it. The fireworks hang on the inner node, so that one can leave the
    // icon while the outer node stays behind as its place.
    auto* group = Node("particleGroup", &iconObject, {10, 10});
    auto* holder = Node("particleWorldGroup", group, {10, 10});
    icon.particleGroup = &group->transform();
    icon.particleWorldGroup = &holder->transform();
    icon.fireworkParticles = &RedeemEffects::AddFireworks(*holder);
    icon.dissolveImage = RedeemEffects::Picture(DailiesEffectAssets::kCheck);
    icon.dissolveMask = RedeemEffects::Picture(DailiesEffectAssets::kDissolveMask);
    icon.dissolveEdge = RedeemEffects::Picture(DailiesEffectAssets::kDissolveEdge);
}

// Builds the seven-day check-in panel, hidden at first. Days 1 to 6 go into the view's list, while
// day 7 has another icon type and its own field, so code that walks the list does not reach it.
TarotCheckInView& BuildCheckIn(Engine::GameObject& parent) {
    auto* object = Fill("checkInView", &parent);
    auto& view = object->AddComponent<TarotCheckInView>();
    auto* backdrop = Fill("background", object);
    view.background =
        &AddImage(*backdrop, UIAssetPaths::kDialogPanel, Engine::Color(0, 0, 0, 0.86f), ImageFit::Stretch);
    // The body is a sibling of the backdrop and carries its own canvas group, so the panel with
    // its icons can fade without the dark layer behind it.
    auto* body = Node("container", object, {980, 900}, {0, 260});
    view.container = &body->AddComponent<Engine::CanvasGroup>();
    Panel(*body);
    Label(body, "title", {900, 90}, {0, 380}, "DAILY CHECK-IN", 60, kGold);
    for (int i = 0; i < 6; ++i) {
        // Four columns 220 apart: i = 0 to 3 gives x = -330, -110, 110, 330 in the upper row, and
        // i = 4 and 5 start again at -330 and -110 in the lower row.
        const float x = -330.0f + 220.0f * static_cast<float>(i % 4);
        const float y = i < 4 ? 190.0f : -80.0f;
        auto* iconObject = Node("day" + std::to_string(i + 1), body, {200, 240}, {x, y});
        auto& icon = iconObject->AddComponent<TarotDayIcon>();
        auto* halo = Node("glowImage", iconObject, {180, 180}, {0, -10});
        icon.glowImage = &AddImage(*halo, WidgetAssetPaths::kSpark, Engine::Color(1, 0.86f, 0.45f, 0.5f));
        icon.glowImage->SetRaycastTarget(false);
        Panel(*iconObject, Engine::Color(0.3f, 0.2f, 0.42f, 1));
        icon.dayText = &Label(iconObject, "dayText", {200, 60}, {0, 80}, "DAY", 38);
        // The open and the claimed look fill the same area, each under its own canvas group, so
        // one can be faded against the other. Neither is hidden here; the icon has to choose.
        auto* open = Fill("uncheckedGroup", iconObject);
        icon.uncheckedGroup = &open->AddComponent<Engine::CanvasGroup>();
        AddImage(*Node("coinIcon", open, {90, 90}, {0, 0}), UIAssetPaths::kIconCoin).SetRaycastTarget(false);
        icon.coinText = &Label(open, "coinText", {200, 50}, {0, -80}, "", 34);
        auto* checked = Fill("checkedGroup", iconObject);
        icon.checkedGroup = &checked->AddComponent<Engine::CanvasGroup>();
        icon.checkedBgNormal = &Panel(*Fill("checkedBgNormal", checked), Engine::Color(0.3f, 0.2f, 0.42f, 1));
        // Lies exactly over the normal background, so showing or fading this one alone is enough
        // to change the look.
        icon.checkedBgGlow = &Panel(*Fill("checkedBgGlow", checked), Engine::Color(0.55f, 0.4f, 0.2f, 1));
        icon.checkedImage = &AddImage(*Node("checkedImage", checked, {110, 110}, {0, 0}), DailiesEffectAssets::kCheck,
                                      Engine::Color(0.85f, 0.8f, 0.7f, 1));
        // The same check picture at the same place as the tinted one before it, but without the
        // tint, so that raising its opacity brightens the mark.
        icon.checkHighlightedImage =
            &AddImage(*Node("checkHighlightedImage", checked, {110, 110}, {0, 0}), DailiesEffectAssets::kCheck);
        for (auto* image : {icon.checkedImage.Get(), icon.checkHighlightedImage.Get()}) {
            image->SetRaycastTarget(false);
        }
        Label(checked, "claimedText", {200, 50}, {0, -80}, "CLAIMED", 32, kGold);
        DayEffects(icon, *iconObject);
        // Icons are added in day order: index 0 is day 1 and index 5 is day 6.
        view.days.emplace_back(&icon);
    }
    // Takes the two free columns of the lower row: centred on 220 and 420 wide it spans 10 to 430,
    // the same span as two 200-wide icons at 110 and 330.
    auto* day7 = Node("day7Icon", body, {420, 240}, {220, -80});
    auto& icon7 = day7->AddComponent<TarotDayReadingIcon>();
    icon7.bgNormal = &Panel(*Node("bgNormal", day7, {420, 240}), Engine::Color(0.3f, 0.2f, 0.42f, 1));
    icon7.bgGlow = &Panel(*Node("bgGlow", day7, {420, 240}), Engine::Color(0.55f, 0.4f, 0.2f, 1));
    icon7.bodyText = &Label(day7, "bodyText", {400, 200}, {0, -10}, "", 40);
    icon7.checkedImage = &AddImage(*Node("checkedImage", day7, {160, 160}), DailiesEffectAssets::kCheck);
    // An empty node of the same size and place as the check picture, which gives the fireworks a
    // target transform.
    icon7.particleTarget = &Node("particleTarget", day7, {160, 160})->transform();
    Label(day7, "dayText", {400, 60}, {0, 90}, "DAY 7", 38);
    DayEffects(icon7, *day7);
    view.day7Icon = &icon7;
    view.instructionalText = &Label(body, "instructionalText", {900, 90}, {0, -330}, "", 46, kGold);
    // Switched off last, once the whole subtree has been built and wired.
    object->SetActive(false);
    return view;
}

// Builds the card choice, its fade layer and the check-in panel in that order, so the fade layer
// covers the cards and the check-in lies above both.
TarotCharacterCardSelectView& BuildCharacterSelect(Engine::GameObject& root) {
    auto* object = Fill("CharacterSelect", &root);
    auto& view = object->AddComponent<TarotCharacterCardSelectView>();
    view.instructionalText = &Label(object, "instructionalText", {980, 120}, {0, 640}, "", 54);
    auto* cards = Node("cards", object, {1080, 600}, {0, 120});
    // Centres 340 apart with cards 300 wide leave gaps of 40. The 340-wide glows of neighbouring
    // cards therefore just touch and do not overlap.
    BuildCharacterCard(view, *cards, TarotCharacters::Kesh, {-340, 0});
    BuildCharacterCard(view, *cards, TarotCharacters::Vilme, {0, 0});
    BuildCharacterCard(view, *cards, TarotCharacters::Corvan, {340, 0});
    // The picture itself is fully opaque; how dark the layer looks is controlled through its
    // canvas group. It starts inactive, so it neither hides the cards nor catches taps.
    auto* overlay = Dim("fadeOverlay", object, 1.0f);
    view.fadeOverlay = &overlay->AddComponent<Engine::CanvasGroup>();
    overlay->SetActive(false);
    view.checkInView = &BuildCheckIn(*object);
    object->SetActive(false);
    return view;
}

// Builds one menu choice with a caption on the left and, on the right, either a coin price or a
// "FREE" amount. Both right-hand variants are made here and take up the same space, so they would
// overlap if shown together.
TarotOptionButton& OptionButton(Engine::GameObject& parent, const char* name, Engine::Vector2 at) {
    auto* object = Node(name, &parent, {820, 160}, at);
    auto& option = object->AddComponent<TarotOptionButton>();
    option.canvasGroup = &object->AddComponent<Engine::CanvasGroup>();
    // Added before the button so that it lies behind it, and 40 units larger in both directions,
    // which leaves a border of 20 all round.
    auto* highlight = Node("highlight", object, {860, 200});
    AddImage(*highlight, UIAssetPaths::kDialogPanel, kGold).SetRaycastTarget(false);
    option.highlight = highlight;
    auto& button = AddButton(*Node("button", object, {820, 160}), UIAssetPaths::kButtonPurple, "", 50);
    option.button = &button;
    // Looked up before the price and amount labels are added under the same button. Done later,
    // the search could come upon one of those instead of the caption.
    option.buttonText = button.gameObject().GetComponentInChildren<Engine::TextLabel>(true);
    if (auto* label = option.buttonText.Get()) {
        // Moves the caption 90 units to the left to make room for the price or the amount.
        label->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-90, 0});
    }
    auto* icon = Node("costIcon", &button.gameObject(), {70, 70}, {260, 0});
    AddImage(*icon, UIAssetPaths::kIconCoin).SetRaycastTarget(false);
    option.costIcon = icon;
    option.costText = &Label(&button.gameObject(), "costText", {120, 70}, {340, 0}, "", 48);
    auto* amount = Node("amountGroup", &button.gameObject(), {200, 90}, {310, 0});
    AddLabel(*Node("free", amount, {120, 60}, {-40, 0}), "FREE", 34, Engine::TextAlignment::Center, kGold);
    option.amountText = &Label(amount, "amountText", {80, 70}, {60, 0}, "", 48);
    option.amountGroup = amount;
    return option;
}

// Makes the menu view without any widgets. Its buttons have to lie above the dialogue, which does
// not exist yet at this point, so BuildMenuButtons adds them later.
TarotMenuView& BuildMenu(Engine::GameObject& root) {
    auto* object = Fill("TarotMenu", &root);
    auto& view = object->AddComponent<TarotMenuView>();
    object->SetActive(false);
    return view;
}

// The readings stand in front of the character, so they lie above the dialogue stage.
void BuildMenuButtons(Engine::GameObject& root, TarotMenuView& view) {
    // The block hangs on the root and not on the menu's own node, so switching the menu off does
    // not hide it. The view must show and hide it through buttonBlock.
    auto* block = Node("TarotMenuButtons", &root, {1000, 520}, {0, -40});
    view.buttonBlock = block;
    view.button1 = &OptionButton(*block, "button1", {0, 170});
    view.button2 = &OptionButton(*block, "button2", {0, -10});
    auto& about = AddButton(*Node("aboutButton", block, {620, 130}, {0, -180}), UIAssetPaths::kButtonGreen, "", 44);
    view.aboutButton = &about;
    view.aboutButtonText = about.gameObject().GetComponentInChildren<Engine::TextLabel>(true);
    block->SetActive(false);
}

// Builds the panel that explains a drawn card and hands each text to the view as a field. Title,
// name, orientation and reading stay empty until the view fills them.
TarotCardInterpretationView& BuildInterpretation(Engine::GameObject& root) {
    auto* object = Fill("Interpretation", &root);
    auto& view = object->AddComponent<TarotCardInterpretationView>();
    auto* panel = Node("InterpretationScreen", object, {1000, 640}, {0, -380});
    view.fader = &panel->AddComponent<Engine::CanvasGroup>();
    // Lets taps pass through the panel even while it is visible, so that they reach what lies
    // beneath it, such as the card stage's tap area.
    view.fader->blocksRaycasts = false;
    Panel(*panel);
    view.cardLayoutLabel = &Label(panel, "cardLayoutLabel", {900, 50}, {0, 270}, "POSITION", 34, kGold);
    view.cardLayoutName = &Label(panel, "cardLayoutName", {900, 60}, {0, 220}, "", 44);
    view.cardTitle = &Label(panel, "cardTitle", {900, 80}, {0, 145}, "", 66, kGold);
    view.cardOrientation = &Label(panel, "cardOrientation", {900, 50}, {0, 80}, "", 38);
    // Aligned to the top so that a short reading starts right below the orientation line and a
    // longer one grows downwards.
    view.cardReading =
        &AddLabel(*Node("cardReading", panel, {900, 360}, {0, -130}), "", 42, Engine::TextAlignment::Top);
    view.cardImage = &AddImage(*Node("cardImage", panel, {10, 10}), "");
    object->SetActive(false);
    return view;
}

// Builds the backdrop that shuffling, reading and interpretation share. The decorations all start
// active, and the shuffle and reading headings sit at the same position, so the stage has to show
// one and hide the others.
TarotCardStageView& BuildCardStage(Engine::GameObject& root) {
    auto* object = Fill("CardStage", &root);
    auto& stage = object->AddComponent<TarotCardStageView>();
    auto* particles = Node("particleBackground", object, {760, 760}, {0, 260});
    stage.particleBackground = &AddImage(*particles, WidgetAssetPaths::kSpark, Engine::Color(1, 0.9f, 0.7f, 0.08f));
    stage.particleBackground->SetRaycastTarget(false);
    stage.shuffleDecoration =
        &Label(object, "shuffleDecoration", {900, 80}, {0, 790}, "SHUFFLE", 54, kGold).gameObject();
    stage.readingDecoration =
        &Label(object, "readingDecoration", {900, 80}, {0, 790}, "YOUR READING", 54, kGold).gameObject();
    auto* halo = Node("interpretationDecoration", object, {640, 640}, {0, 460});
    AddImage(*halo, WidgetAssetPaths::kSpark, Engine::Color(1, 0.86f, 0.45f, 0.35f)).SetRaycastTarget(false);
    stage.interpretationDecoration = halo;
    // A full-size button over a picture with alpha 0: invisible, yet it gives the button a graphic
    // to be hit on. It precedes the card layer so that the cards lie on top of it.
    auto* tap = Fill("tapArea", object);
    auto& tapImage = AddImage(*tap, "", Engine::Color(1, 1, 1, 0), ImageFit::Stretch);
    auto& tapButton = tap->AddComponent<Engine::Button>();
    tapButton.targetGraphic = &tapImage;
    stage.tapArea = &tapButton;
    // The piles lie above the say dialog's box.
    auto* cards = Node("cards", object, {1080, 1920}, {0, 200});
    // BuildSwiper later adds a canvas group to this node, so the field must be set before the
    // swiper is built.
    stage.cardLayer = cards;
    object->SetActive(false);
    return stage;
}

// Connects the two pages that share the screen, the card layer and the character stage, with a
// page button and a two-dot indicator. Both arguments must be fully built, since the card layer is
// used straight away.
TarotSwiper& BuildSwiper(Engine::GameObject& root, TarotCardStageView& stage, Tessel::Stage& characterStage) {
    auto* object = Fill("Swiper", &root);
    auto& swiper = object->AddComponent<TarotSwiper>();
    swiper.cardsPage = &stage.cardLayer->AddComponent<Engine::CanvasGroup>();
    swiper.characterPage = &characterStage;
    auto& page = AddButton(*Node("swipeButton", object, {130, 130}, {460, 100}), UIAssetPaths::kButtonPurple, ">", 64);
    swiper.pageButton = &page;
    auto* indicator = Node("pageIndicator", object, {160, 40}, {460, 0});
    for (int i = 0; i < 2; ++i) {
        // The dots stand at x = -30 and x = 30. Each is a faint white dot with a gold one of equal
        // size on top, so a page is marked by showing or hiding the gold dot.
        auto* dot = Node("dot" + std::to_string(i), indicator, {30, 30}, {-30.0f + 60.0f * static_cast<float>(i), 0});
        AddImage(*dot, UIAssetPaths::kAlertDot, Engine::Color(1, 1, 1, 0.4f)).SetRaycastTarget(false);
        auto* active = Node("active", dot, {30, 30});
        AddImage(*active, UIAssetPaths::kAlertDot, kGold).SetRaycastTarget(false);
        (i == 0 ? swiper.activeDot0 : swiper.activeDot1) = active;
    }
    // Starts at x = -30, beneath dot 0, which matches the first page.
    auto* marker = Node("marker", indicator, {40, 8}, {-30, -30});
    AddImage(*marker, UIAssetPaths::kProgressBarFill).SetRaycastTarget(false);
    swiper.marker = marker->GetComponent<Engine::RectTransform>();
    swiper.indicator = indicator;
    // The indicator and the page button start hidden and are separate nodes, so both have to be
    // switched on.
    indicator->SetActive(false);
    page.gameObject().SetActive(false);
    return swiper;
}

// Builds the dialogue controller with its stage, say dialog and one template for each character.
// The stage is also returned through stageOut because the swiper needs it as a page.
Tessel::DialogController& BuildDialogue(Engine::GameObject& root, Tessel::Stage*& stageOut) {
    auto* object = Fill("Dialogue", &root);
    auto* stageObject = Fill("Stage", object);
    auto& stage = stageObject->AddComponent<Tessel::Stage>();
    stageOut = &stage;
    // This node has no visible parts and is switched off. The text appears in the box that
    // BuildSayBox makes, which holds a pointer to this dialog.
    auto* sayObject = Node("SayDialog", object, {10, 10});
    auto& say = sayObject->AddComponent<Tessel::SayDialog>();
    sayObject->SetActive(false);
    auto* characters = Node("characterFolder", object, {10, 10});
    auto* prefabs = Node("CharacterPrefabs", object, {10, 10});
    auto& controller = object->AddComponent<Tessel::DialogController>();
    // Each template is found by its enumerator and carries the enumerator's name as both object
    // name and spoken name. A further character must be added to this list to get a template.
    for (auto who : {TarotCharacters::Kesh, TarotCharacters::Vilme, TarotCharacters::Corvan}) {
        auto* prefab = Engine::GameObject::Create(Runtime::EnumToString(who), prefabs);
        prefab->AddComponent<Tessel::Character>().nameText = Runtime::EnumToString(who);
        controller.characterPrefabs.push_back({who, prefab});
    }
    // Switching off the folder hides all the templates at once while each keeps its own active
    // flag.
    prefabs->SetActive(false);
    controller.sayDialog = &say;
    controller.stageDialog = &stage;
    // Characters and views share one folder, so a pass over its children meets both kinds.
    controller.characterFolder = characters;
    controller.viewFolder = characters;
    return controller;
}

// Builds the visible speech box for a given say dialog. The whole box is one button, so a tap
// anywhere on its panel counts.
TarotSayBox& BuildSayBox(Engine::GameObject& root, Tessel::SayDialog& dialog) {
    auto* object = Node("SayBox", &root, {1020, 380});
    // Anchored to the bottom centre before the position is set, since the position is measured
    // from the anchor: 40 units above the lower edge, whatever the height of the screen.
    Anchor(*object->GetComponent<Engine::RectTransform>(), {0.5f, 0}, {0.5f, 0});
    object->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 40});
    auto& box = object->AddComponent<TarotSayBox>();
    box.dialog = &dialog;
    box.group = &object->AddComponent<Engine::CanvasGroup>();
    auto& panel = AddImage(*object, UIAssetPaths::kDialogPanel, Engine::Color(1, 1, 1, 0.94f));
    auto& tap = object->AddComponent<Engine::Button>();
    tap.targetGraphic = &panel;
    box.tapButton = &tap;
    box.nameLabel =
        &AddLabel(*Node("NameText", object, {900, 70}, {0, 130}), "", 52, Engine::TextAlignment::Left, kGold);
    box.storyLabel =
        &AddLabel(*Node("StoryText", object, {900, 240}, {0, -40}), "", 44, Engine::TextAlignment::TopLeft);
    // Hidden until there is something to continue. The canvas group is not kept in a field, so
    // code that fades the mark has to fetch it from this node.
    auto* mark = Node("continueMark", object, {50, 50}, {450, -150});
    mark->AddComponent<Engine::CanvasGroup>();
    AddLabel(*mark, "\xE2\x96\xBC", 40, Engine::TextAlignment::Center, kGold);
    mark->SetActive(false);
    box.continueMark = mark;
    return box;
}

} // namespace

// Builds the complete screen under the parent and returns it inactive; the caller decides when to
// show it. The sequence of calls below fixes both the layering and the wiring, so moving one can
// change what covers what or use a part before it exists.
TarotView& BuildTarotView(Engine::GameObject& parent) {
    auto* root = Fill("TarotView", &parent);
    auto& group = root->AddComponent<TarotView>();
    auto* background = Fill("backgroundView", root);
    group.backgroundView = &AddImage(*background, "", Engine::Color::White(), ImageFit::Stretch);
    group.backgroundView->SetRaycastTarget(false);
    background->SetActive(false);
    // Built ahead of the views so that the card stage lies beneath all of them and only above the
    // background.
    auto& stage = BuildCardStage(*root);
    group.readingTheatre = &stage;

    auto& select = BuildCharacterSelect(*root);
    auto& menu = BuildMenu(*root);
    auto* shuffleObject = Fill("Shuffle", root);
    auto& shuffle = shuffleObject->AddComponent<TarotShuffleView>();
    shuffleObject->SetActive(false);
    auto* readingObject = Fill("Reading", root);
    auto& reading = readingObject->AddComponent<TarotReadingView>();
    readingObject->SetActive(false);
    auto& interpretation = BuildInterpretation(*root);

    // Filled in by BuildDialogue through its reference parameter, so it may be dereferenced only
    // after that call.
    Tessel::Stage* characterStage = nullptr;
    auto& dialogue = BuildDialogue(*root, characterStage);
    BuildMenuButtons(*root, menu);
    auto& swiper = BuildSwiper(*root, stage, *characterStage);
    // Comes last so that the speech box lies above everything else under the root.
    auto& sayBox = BuildSayBox(*root, *dialogue.sayDialog);
    // Set only now because the selection and its check-in were built long before the say box they
    // speak through.
    select.sayBox = &sayBox;
    select.checkInView->sayBox = &sayBox;

    group.characterSelectView = &select;
    group.menuView = &menu;
    group.shuffleView = &shuffle;
    group.readingView = &reading;
    group.interpretationView = &interpretation;
    group.dialogue = &dialogue;
    group.sayBox = &sayBox;
    group.swiper = &swiper;
    // Only these five are listed as child views. The card stage, dialogue, say box and swiper are
    // shared by them and reached through their own fields.
    group.childViews = {&interpretation, &select, &menu, &shuffle, &reading};
    root->SetActive(false);
    return group;
}

} // namespace Talvorin::DailiesTemplates
