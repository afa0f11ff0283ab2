/*
 * Builds a ring button as a small object tree and wires its parts into a CharacterRouteButton at
 * the end. The root's hitbox takes the taps, while the images below it let them through; the
 * portrait merely follows the button's state through ImageRespondsToButton. The lock, the tag and
 * both name groups start hidden, and CharacterRouteButton::Setup later decides which of them
 * appear.
 */
#include "story/CharacterRouteButtonTemplate.h"

#include <array>

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "story/CharacterRouteButton.h"
#include "story/UICharacterPopupSetup.h"
#include "ui/ButtonEventEmitter.h"
#include "ui/GraphicHitbox.h"
#include "ui/ImageRespondsToButton.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

using Side = UICharacterPopupSetup::PopupPosition;

// Above or below its button, towards the ring's middle: a popup beside a side button would
// run off the screen's edge.
constexpr std::array<UICharacterPopupSetup::MapChar2Popup, 6> kMapping = {{
    {Characters::Kesh, Side::Bottom},
    {Characters::Vilme, Side::Bottom},
    {Characters::Corvan, Side::Bottom},
    {Characters::Tharro, Side::Top},
    {Characters::Sabrel, Side::Top},
    {Characters::Dravo, Side::Top},
}};

// Returns the hidden group and stores its label in `text`. Both name groups are placed on the same
// spot of the banner, so CharacterRouteButton::SetNameLabel shows one at a time.
Engine::GameObject* NameGroup(Engine::GameObject& banner, const char* name, Engine::Color color,
                              Engine::Ref<Engine::TextLabel>& text) {
    auto* group = Node(name, &banner, {170, 30}, {0, 6});
    text = &AddLabel(*group, "", 24, Engine::TextAlignment::Center, color);
    group->SetActive(false);
    return group;
}

} // namespace

CharacterRouteButton& CharacterRouteButtonTemplate::Build(Engine::GameObject& parent, std::string name,
                                                          Engine::Vector2 position, const std::string& characterName) {
    auto* object = Node(std::move(name), &parent, {kSize, kSize}, position);
    auto& hitbox = object->AddComponent<GraphicHitbox>();
    auto& button = object->AddComponent<ButtonEventEmitter>();
    auto& group = object->AddComponent<Engine::CanvasGroup>();

    auto* portrait = Fill("Portrait", object);
    // `characterName` must match the file name exactly: "Kesh" loads Kesh.png from the portrait
    // folder.
    auto& image = AddImage(*portrait, std::string(kPortraitFolder) + characterName + ".png");
    image.SetRaycastTarget(false);
    // The button's visual target is the portrait, although the taps arrive at the hitbox on the
    // root.
    button.targetGraphic = &image;
    hitbox.SetRaycastTarget(true);
    // Wired while asleep, so it wakes already following the button.
    portrait->SetActive(false);
    auto& responder = portrait->AddComponent<ImageRespondsToButton>();
    responder.button = &button;
    responder.image = &image;
    // All four states share the portrait, so no state swaps the picture until other sprites are
    // set; telling them apart is left to the tint.
    responder.sprNormal = responder.sprPressed = responder.sprHighlighted = responder.sprDisabled = image.sprite();
    responder.useBackupColorTint = true;
    portrait->SetActive(true);

    auto* lock = Node("Lock", object, {64, 64}, {0, 0});
    auto& lockImage = AddImage(*lock, kLock);
    lockImage.SetRaycastTarget(false);
    lock->SetActive(false);

    // The centre lies at -75 - 6 = -81, so the 52 high banner covers -55 to -107 and overlaps the
    // button's lower edge at -75 by 20.
    auto* banner = Node("InfoBanner", object, {176, 52}, {0, -kSize / 2 - 6});
    AddImage(*banner, kBanner).SetRaycastTarget(false);
    auto* progress = Node("Progress", banner, {150, 8}, {0, -16});
    AddImage(*progress, UIAssetPaths::kProgressBarBack).SetRaycastTarget(false);
    auto& fill = AddImage(*Fill("Fill", progress), UIAssetPaths::kProgressBarFill);
    // Needed for CharacterRouteButton::EnableBanner, which shows progress through the fill amount.
    fill.SetType(Engine::ImageType::Filled);
    fill.SetRaycastTarget(false);

    // The centre is at (55, 63), so the 70 by 34 tag reaches 90 and 80. It sticks out 15 to the
    // right of the button and 5 above it.
    auto* tag = Node("NewTag", object, {70, 34}, {kSize / 2 - 20, kSize / 2 - 12});
    AddImage(*tag, kNewTag).SetRaycastTarget(false);
    AddLabel(*tag, "NEW", 20);
    tag->SetActive(false);

    // Added after the parts exist, so the wiring below can point straight at them.
    auto& route = object->AddComponent<CharacterRouteButton>();
    route.mainImage = &responder;
    route.mainButton = &button;
    route.canvasGroup = &group;
    route.newTag = tag;
    route.lockedImage = &lockImage;
    route.infoBannerGroup = banner;
    route.progressGroup = progress;
    route.progressFill = &fill;
    // The completed name is gold and the ongoing one white; apart from colour the two groups are
    // built alike.
    route.completedLabelGroup =
        NameGroup(*banner, "Completed", Engine::Color(0.96f, 0.82f, 0.45f, 1), route.completedLabelText);
    route.ongoingLabelGroup = NameGroup(*banner, "Ongoing", Engine::Color::White(), route.ongoingLabelText);
    auto& positions = object->AddComponent<UICharacterPopupSetup>();
    // Each button gets the whole table, because its character is not known until Setup runs.
    positions.mapping = kMapping;
    route.characterPopupPositionInfo = &positions;
    return route;
}

} // namespace Talvorin
