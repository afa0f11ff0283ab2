/*
 * Builds a chapter row and wires its parts into a ChapterButton. Both icons and the tooltip cover
 * start inactive, so a fresh row shows the plain button until ChapterButton::SetState decides
 * which of them appear.
 */
#include "story/ChapterButtonTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/ChapterButton.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

constexpr float kIconSize = 56.0f;
// The label starts past the icons.
constexpr float kTextInset = 96.0f;

// Anchored to the middle of the parent's left edge and centred at x = 48, half the text inset. A
// 56 unit icon spans 20 to 76, and the 28 unit wide bookmark 34 to 62, so both end before the
// label at 96.
Engine::Image& Icon(Engine::GameObject& parent, const char* name, const char* sprite, Engine::Vector2 size) {
    auto* object = Node(name, &parent, size);
    auto& rect = Rect(*object);
    Anchor(rect, {0, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({kTextInset * 0.5f, 0});
    auto& image = AddImage(*object, sprite);
    image.SetRaycastTarget(false);
    object->SetActive(false);
    return image;
}

} // namespace

ChapterButton& ChapterButtonTemplate::Build(Engine::GameObject& parent, const std::string& name, bool finale) {
    auto* object = Node(name, &parent, {kWidth, kHeight});
    PreferredSize(*object, kWidth, kHeight);
    auto& chapter = object->AddComponent<ChapterButton>();
    auto& button = AddButton(*object, UIAssetPaths::kButtonPurple, "", 30);
    if (finale)
        button.targetGraphic->SetColor({1, 1, 1, 0.85f});
    chapter.button = &button;
    chapter.highlight.normalDefault = LoadSprite(UIAssetPaths::kButtonPurple);
    chapter.highlight.highlightedDefault = LoadSprite(UIAssetPaths::kButtonGreen);
    // If no label is found, chapter.text stays null, which SetState accepts. Otherwise both side
    // edges move in, by 96 on the left and 24 on the right, with the vertical offsets kept.
    if (auto* label = object->GetComponentInChildren<Engine::TextLabel>(true)) {
        auto& rect = Rect(label->gameObject());
        rect.SetOffsetMin({kTextInset, rect.offsetMin().y});
        rect.SetOffsetMax({-24, rect.offsetMax().y});
        chapter.text = label;
    }
    chapter.keyImage = &Icon(*object, "Key", UIAssetPaths::kIconKey, {kIconSize, kIconSize});
    chapter.bookmarkImage = &Icon(*object, "Bookmark", kBookmark, {kIconSize * 0.5f, kIconSize});
    // Clear, but it takes the taps of a locked chapter.
    auto* tooltip = Fill("Tooltip", object);
    auto& cover = AddImage(*tooltip, "", Engine::Color(1, 1, 1, 0));
    auto& tooltipButton = tooltip->AddComponent<Engine::Button>();
    tooltipButton.targetGraphic = &cover;
    chapter.tooltipButton = &tooltipButton;
    tooltip->SetActive(false);
    return chapter;
}

} // namespace Talvorin
