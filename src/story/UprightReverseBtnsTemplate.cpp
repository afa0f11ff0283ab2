/*
 * Builds the node tree of a finale section header in code and wires it into one UprightReverseBtns
 * component. Build makes the root, then the background, then the two banners, because child order
 * decides what draws on top. The component is added before the banners, so each banner's parts can
 * be stored in it as soon as they exist. Last come the gradients and sprites that the header can
 * switch between. The background and both banners are left inactive, so the header shows nothing
 * until it is set up.
 */
#include "story/UprightReverseBtnsTemplate.h"

#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/UprightReverseBtns.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 at full alpha: 0xfff0c0 holds 255, 240 and 192, which
// become 1.0, about 0.94 and about 0.75.
Engine::Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1};
}

// One loaded sprite fills both the normal and the highlighted slot, so highlighting does not
// change the picture.
ButtonHighlight Banner(const char* path) {
    ButtonHighlight sprites;
    sprites.normalDefault = LoadSprite(path);
    sprites.highlightedDefault = sprites.normalDefault;
    return sprites;
}

// One ending's banner: the button, its label (the ending's name) and its seal at the inner end.
Engine::Button& BuildBanner(Engine::GameObject& root, const char* name, const char* sprite, const char* key,
                            float sealX, Engine::TextLabel*& text, Engine::Image*& seal) {
    auto* object =
        Node(name, &root, {UprightReverseBtnsTemplate::kBannerWidth, UprightReverseBtnsTemplate::kBannerHeight});
    auto& button = AddButton(*object, sprite, key, 44);
    // Only a locked banner takes taps; the others are not greyed for it.
    button.colors.disabledColor = Engine::Color::White();
    // Assigned even when no label is found, so the second call cannot hand back the first banner's
    // label.
    text = object->GetComponentInChildren<Engine::TextLabel>(true);
    if (text)
        text->gameObject().AddComponent<LocalizeUIText>();
    const float size = UprightReverseBtnsTemplate::kSealSize;
    // As a child of the button's object, the seal hides and shows with its banner.
    auto* sealObject = Node("Seal", object, {size, size}, {sealX, 0});
    seal = &AddImage(*sealObject, "");
    // The seal lies over the button, so it must not catch the taps meant for it.
    seal->SetRaycastTarget(false);
    object->SetActive(false);
    return button;
}

} // namespace

UprightReverseBtns& UprightReverseBtnsTemplate::Build(Engine::GameObject& parent) {
    auto* root = Node("UprightReverseBtns", &parent, {kWidth, kBannerHeight});
    auto& layout = root->AddComponent<Engine::LayoutElement>();
    layout.SetPreferredHeight(kBannerHeight);

    // First child, so the banners and the books that follow draw over it.
    auto* background = Node("SectionBackground", root, {kBackgroundWidth, 1});
    Anchor(Rect(*background), {0.5f, 0.5f}, {0.5f, 1});
    auto& backgroundImage = AddImage(*background, "");
    backgroundImage.SetRaycastTarget(false);
    background->SetActive(false);

    auto& header = root->AddComponent<UprightReverseBtns>();
    header.layout = &layout;
    header.sectionBackground = &backgroundImage;
    header.rtSectionBackground = background->GetComponent<Engine::RectTransform>();
    // Measured from the banner's centre. A width of 760 puts the left edge at -380, so
    // kLockedSealX counts inwards from that edge. The reversed banner gets -sealX, which mirrors
    // its seal to the right side.
    const float sealX = -kBannerWidth * 0.5f + UprightReverseBtns::kLockedSealX;
    // Both pointers are reused by the two BuildBanner calls, so they must be copied into the
    // header's fields before the second call overwrites them.
    Engine::TextLabel* text = nullptr;
    Engine::Image* seal = nullptr;
    header.uprightBtn = &BuildBanner(*root, "UprightBanner", kUprightBanner, "app.upright", sealX, text, seal);
    header.uprightText = text;
    header.uprightSeal = seal;
    header.reverseBtn = &BuildBanner(*root, "ReverseBanner", kReverseBanner, "app.reverse", -sealX, text, seal);
    header.reverseText = text;
    header.reverseSeal = seal;

    header.uprightGradient = Engine::TextGradient::Vertical(Hex(0xffffff), Hex(0xfff0c0));
    header.reverseGradient = Engine::TextGradient::Vertical(Hex(0xffffff), Hex(0xe6d4ff));
    header.completedGradient = Engine::TextGradient::Vertical(Hex(0xffffff), Hex(0xd4ffe4));
    header.uprightBanner = Banner(kUprightBanner);
    header.reverseBanner = Banner(kReverseBanner);
    header.completedBanner = Banner(kCompletedBanner);
    header.uprightSealLocked = LoadSprite(kUprightSealLocked);
    header.uprightSealUnlocked = LoadSprite(kUprightSealUnlocked);
    header.uprightSealCompleted = LoadSprite(kUprightSealCompleted);
    header.reverseSealLocked = LoadSprite(kReverseSealLocked);
    header.reverseSealUnlocked = LoadSprite(kReverseSealUnlocked);
    header.reverseSealCompleted = LoadSprite(kReverseSealCompleted);
    header.uprightBackground = LoadSprite(kUprightBackground);
    header.reverseBackground = LoadSprite(kReverseBackground);
    return header;
}

} // namespace Talvorin
