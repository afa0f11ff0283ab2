/*
 * Builds the object tree of the board game's play view and hands its parts to the view component.
 * BuildPlayView makes the page, puts BoardGamePlayView on it, then lets one helper per area hang a
 * subtree under the page and store the addresses of the objects that have to change later.
 * Siblings are created from back to front, from the board up to the spinner dialog, so the order
 * of the calls is part of the layout. The scrim, banner, stage, dialog and finally the page itself
 * are left inactive.
 */
#include <array>
#include <cmath>
#include <string>

#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/QVSpinnerDialog.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/DataBase.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

namespace {

constexpr const char* kHudPanel = "Assets/Art/BoardGame/HudPanel.png";
constexpr const char* kWheel = "Assets/Art/BoardGame/Wheel.png";
constexpr const char* kMarker = "Assets/Art/BoardGame/HoverMarker.png";
// The index is the slot number: BuildHud pairs entry i with powerupButtons[i], powerupTexts[i] and
// powerupGlows[i].
constexpr std::array<const char*, 3> kPowerUpIcons = {"Assets/Art/BoardGame/PowerUps/Move1Space.png",
                                                      "Assets/Art/BoardGame/PowerUps/Move2Space.png",
                                                      "Assets/Art/BoardGame/PowerUps/SummonNPC.png"};

// Sliced drawing stretches the middle of the picture and keeps its border, so one image fits
// frames as different as 420 by 110 and 980 by 330.
Engine::GameObject& Panel(const char* name, Engine::GameObject& parent, Engine::Vector2 size, Engine::Vector2 at) {
    auto* panel = Node(name, &parent, size, at);
    AddImage(*panel, kHudPanel).SetType(Engine::ImageType::Sliced);
    return *panel;
}

void BuildHud(Engine::GameObject& page, BoardGamePlayView& view) {
    auto& round = Panel("turnCounterGroup", page, {420, 110}, {0, 860});
    view.hudRoundText = &AddLabel(*Node("hudRoundText", &round, {400, 100}), "", 54);
    view.hudRoundText->SetColor({0.55f, 0.15f, 0.35f, 1});
    auto* hearts = Node("heartCounterGroup", &page, {1000, 150}, {0, 720});
    for (std::size_t i = 0; i < 3; ++i) {
        // The index becomes a float before 1 is subtracted, because an unsigned 0 - 1 would wrap
        // round. The counters land at x = -330, 0 and 330, which leaves gaps of 30 between frames
        // 300 wide.
        auto& counter = Panel("heartCounter", *hearts, {300, 130}, {(static_cast<float>(i) - 1.0f) * 330.0f, 0});
        view.heartCounterIcons[i] = &AddImage(*Node("counterImage", &counter, {80, 120}, {-85, 0}), "");
        view.heartCounterIcons[i]->SetPreserveAspect(true);
        AddImage(*Node("heart", &counter, {60, 60}, {10, 0}), UIAssetPaths::kIconHeart);
        view.heartCounterTexts[i] = &AddLabel(*Node("hearts", &counter, {110, 100}, {90, 0}), "", 50);
        view.heartCounterTexts[i]->SetColor({0.55f, 0.15f, 0.35f, 1});
    }
    auto* avatar = Node("avatarButton", &page, {130, 130}, {400, 860});
    view.avatarButton = &AddButton(*avatar, kHudPanel, "", 10);
    view.avatarIcon = &AddImage(*Node("icon", avatar, {80, 120}), "");
    view.avatarIcon->SetPreserveAspect(true);
    auto* powerups = Node("powerups", &page, {1000, 200}, {0, -850});
    for (std::size_t i = 0; i < 3; ++i) {
        auto* slot = Node("powerupButton" + std::to_string(i), powerups, {170, 170},
                          {(static_cast<float>(i) - 1.0f) * 220.0f, 0});
        // Created before the icon and the badge so that it stays behind them. At 210 it reaches 20
        // beyond each side of the 170 wide slot.
        auto* glow = Node("glow", slot, {210, 210});
        AddImage(*glow, "Assets/Art/BoardGame/NodeHighlight.png");
        glow->SetActive(false);
        view.powerupGlows[i] = glow;
        auto& button = AddButton(*slot, kHudPanel, "", 10);
        AddImage(*Node("icon", slot, {120, 120}), kPowerUpIcons[i]);
        auto* badge = Node("badge", slot, {70, 70}, {62, 62});
        AddImage(*badge, UIAssetPaths::kAlertDot);
        view.powerupTexts[i] = &AddLabel(*badge, "", 40);
        view.powerupButtons[i] = &button;
    }
}

// Over the board and the HUD; it takes no taps, so the tokens and buttons under it still do.
void BuildCharacterSelectScrim(Engine::GameObject& page, BoardGamePlayView& view) {
    auto* scrim = Fill("characterSelectScrim", &page);
    AddImage(*scrim, "").SetColor({0.04f, 0.02f, 0.08f, 0.7f});
    scrim->GetComponent<Engine::Image>()->SetRaycastTarget(false);
    view.characterSelectScrim = &scrim->AddComponent<Engine::CanvasGroup>();
    view.characterSelectScrim->blocksRaycasts = false;
    scrim->SetActive(false);
}

void BuildBanner(Engine::GameObject& page, BoardGamePlayView& view) {
    auto& banner = Panel("banner", page, {900, 200}, {0, 0});
    view.banner = &banner.AddComponent<Engine::CanvasGroup>();
    view.bannerText = &AddLabel(*Node("mainText", &banner, {860, 180}), "", 72);
    view.bannerText->SetColor({0.55f, 0.15f, 0.35f, 1});
    banner.SetActive(false);
}

// Creates the parts from back to front: background, portraits, dialogue box, tap area. The
// component gets the parts, and the view gets only the component.
void BuildStage(Engine::GameObject& page, BoardGamePlayView& view) {
    auto* object = Fill("encounterStage", &page);
    auto& stage = object->AddComponent<BoardGameEncounterStage>();
    stage.group = &object->AddComponent<Engine::CanvasGroup>();
    stage.background = &AddImage(*Fill("background", object), "");
    // Portraits are layered: body, head and extra drawn as one picture.
    stage.portrait = &Node("portrait", object, {620, 1240}, {0, -60})->AddComponent<ImageGroup>();
    stage.portrait->SetPreserveAspect(true);
    // Has the same size and place as the first portrait, so the two would cover each other if both
    // were shown without being moved.
    stage.portraitLeft = &Node("portraitLeft", object, {620, 1240}, {0, -60})->AddComponent<ImageGroup>();
    stage.portraitLeft->SetPreserveAspect(true);
    stage.portraitLeft->gameObject().SetActive(false);
    auto& say = Panel("sayDialog", *object, {980, 330}, {0, -700});
    stage.nameLabel = &AddLabel(*Node("nameText", &say, {900, 70}, {0, 110}), "", 50);
    stage.nameLabel->SetColor({0.75f, 0.25f, 0.5f, 1});
    stage.lineLabel = &AddLabel(*Node("storyText", &say, {900, 200}, {0, -30}), "", 44);
    stage.lineLabel->SetColor({0.2f, 0.1f, 0.2f, 1});
    // Made last so that it lies over the portraits and the dialogue box, and a tap anywhere on the
    // stage reaches it while it is active. The image with alpha 0 gives the button an area to hit
    // without being seen.
    auto* tap = Fill("continueButton", object);
    AddImage(*tap, "").SetColor({0, 0, 0, 0});
    stage.continueButton = &tap->AddComponent<Engine::Button>();
    tap->SetActive(false);
    view.stage = &stage;
    object->SetActive(false);
}

// Four slices, each a picture standing upright under the pointer when its slice is there.
void BuildSivvelWheel(Engine::GameObject& dialogObject, QVSpinnerDialog& dialog) {
    // Angles run clockwise from the top, so the sine gives x and the cosine gives y. With four
    // slices each is 90 degrees wide: edge 1 lies at 90 degrees, at (170, 0), and the middle of
    // slice 0 at 45 degrees, at about (141, 141).
    constexpr int kSlices = QVSpinnerDialog::kSivvelSlices;
    constexpr float kWidth = 360.0f / kSlices;
    constexpr float kRadians = 3.14159265f / 180.0f;
    // Same size and offset as the number wheel in BuildSpinner, so both wheels fit under the one
    // pointer.
    auto* panel = Node("sivvelWheelPanel", &dialogObject, {720, 720}, {0, 40});
    auto* wheel = Node("sivvelSpinner", panel, {720, 720});
    AddImage(*wheel, kWheel);
    for (int i = 0; i < kSlices; ++i) {
        const float edge = kWidth * static_cast<float>(i) * kRadians;
        auto* bar = Node("edge", wheel, {330, 12}, {std::sin(edge) * 170.0f, std::cos(edge) * 170.0f});
        AddImage(*bar, "Assets/Art/BoardGame/Link.png").SetType(Engine::ImageType::Sliced);
        // An unturned bar lies along x. Edge 0 points up and needs 90 degrees, edge 1 points right
        // and needs 0. Centred 170 from the hub and 330 long, the bar runs from 5 to 335, inside
        // the wheel's radius of 360.
        bar->transform().SetLocalEulerAngles({0, 0, 90.0f - kWidth * static_cast<float>(i)});
    }
    for (int i = 0; i < kSlices; ++i) {
        const float middle = kWidth * static_cast<float>(i) + kWidth * 0.5f;
        auto* slice = Node("sivvelSlice" + std::to_string(i), wheel, {190, 250},
                           {std::sin(middle * kRadians) * 200.0f, std::cos(middle * kRadians) * 200.0f});
        // Tilts the picture with its slice; a wheel angle of +middle cancels the tilt. Slice 1 is
        // turned by -135 and stands upright once the wheel is at 135.
        slice->transform().SetLocalEulerAngles({0, 0, -middle});
        auto& picture = AddImage(*slice, "");
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        // The position in this list is the slice number, so the slices must be added in order and
        // only once per dialog.
        dialog.sivvelWheelSlices.push_back(&picture);
    }
    dialog.sivvelSpinner = wheel;
    dialog.sivvelWheelPanel = panel;
    dialog.sivvelQuennickSprite = "Assets/Art/BoardGame/Courtiers/Quennick.png";
    dialog.sivvelBrathwenSprite = "Assets/Art/BoardGame/Courtiers/Brathwen.png";
    dialog.sivvelPellisSprite = "Assets/Art/BoardGame/Courtiers/Pellis.png";
    dialog.sivvelDraxineSprite = "Assets/Art/BoardGame/Courtiers/Draxine.png";
    panel->SetActive(false);
}

void BuildSpinner(Engine::GameObject& page, BoardGamePlayView& view) {
    auto* object = Fill("spinnerDialog", &page);
    AddImage(*object, "").SetColor({0, 0, 0, 0.55f});
    auto& dialog = object->AddComponent<QVSpinnerDialog>();
    auto& title = Panel("titlePanel", *object, {860, 140}, {0, 560});
    dialog.titleLabel = &AddLabel(*Node("titleLabel", &title, {820, 120}), "", 60);
    dialog.titleLabel->SetColor({0.55f, 0.15f, 0.35f, 1});
    auto* wheel = Node("spinner", object, {720, 720}, {0, 40});
    AddImage(*wheel, kWheel);
    for (int i = 0; i < 6; ++i) {
        // The slice edges, from the hub to the rim.
        const float edge = 60.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        // Same geometry as in BuildSivvelWheel with slices 60 degrees wide: edge 1 sits at about
        // (147, 85) and is turned by 30 degrees, pointing to two o'clock.
        auto* bar = Node("edge", wheel, {330, 12}, {std::sin(edge) * 170.0f, std::cos(edge) * 170.0f});
        AddImage(*bar, "Assets/Art/BoardGame/Link.png").SetType(Engine::ImageType::Sliced);
        bar->transform().SetLocalEulerAngles({0, 0, 90.0f - 60.0f * static_cast<float>(i)});
    }
    for (int i = 0; i < 6; ++i) {
        // The wheel turned by 60 i + 30 degrees brings the middle of slice i under the pointer,
        // so its number sits that far clockwise from the top.
        const float angle = (60.0f * static_cast<float>(i) + 30.0f) * 3.14159265f / 180.0f;
        auto* slice = Node("slice", wheel, {120, 120}, {std::sin(angle) * 230.0f, std::cos(angle) * 230.0f});
        slice->transform().SetLocalEulerAngles({0, 0, -(60.0f * static_cast<float>(i) + 30.0f)});
        auto& number = AddLabel(*slice, "", 110);
        number.SetColor({0.75f, 0.2f, 0.45f, 1});
        dialog.sliceLabels.push_back(&number);
    }
    dialog.spinner = wheel;
    // Has to run before the pointer is made, so that the pointer lies in front of this wheel as
    // well.
    BuildSivvelWheel(*object, dialog);
    // The top of the wheel is at 40 + 360 = 400. Centred at 440 and 110 high, the pointer spans
    // 385 to 495 and overlaps the rim by 15.
    auto* pointer = Node("pointer", object, {110, 110}, {0, 440});
    AddImage(*pointer, kMarker);
    pointer->transform().SetLocalEulerAngles({0, 0, -90});
    auto& bottom = Panel("bottomTextPanel", *object, {860, 190}, {0, -440});
    dialog.bottomLabel = &AddLabel(*Node("bottomLabel", &bottom, {820, 170}), "", 46);
    dialog.bottomLabel->SetColor({0.3f, 0.1f, 0.25f, 1});
    auto* tap = Node("tapButton", object, {560, 170}, {0, -680});
    dialog.tapButton = &AddButton(*tap, UIAssetPaths::kButtonGreen, "app.ok", 60);
    // AddButton returns the button and not its text, so the text is looked up by the child's name;
    // without a child of that name tapLabel is not set here.
    if (auto* label = tap->FindChild("Label")) {
        dialog.tapLabel = label->GetComponent<Engine::TextLabel>();
    }
    object->SetActive(false);
    view.spinner = &dialog;
}

} // namespace

BoardGamePlayView& BuildPlayView(Engine::GameObject& root) {
    auto* page = Fill("gameView", &root);
    auto& view = page->AddComponent<BoardGamePlayView>();
    view.boardImage = &AddImage(*Fill("board", page), BoardGamePlayView::kDaySprite);
    // These three layers start without content of their own. Their order keeps the links beneath
    // the nodes and the nodes beneath the player group.
    view.linkLayer = Fill("links", page);
    view.nodeLayer = Fill("nodes", page);
    view.playerGroup = Fill("playerGroup", page);
    BuildHud(*page, view);
    BuildCharacterSelectScrim(*page, view);
    BuildBanner(*page, view);
    BuildStage(*page, view);
    BuildSpinner(*page, view);
    // Comes last, so the page stays active while its components are added; it has to be switched
    // on before anything can be seen.
    page->SetActive(false);
    return view;
}

} // namespace Talvorin::BoardGameTemplates
