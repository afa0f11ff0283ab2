/*
 * Builds a tutorial bubble as an inactive child of a screen element: background image, padded
 * wrapping text, then the UITooltip handed back to the caller.
 */
#include "ui/TooltipBubble.h"

#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UITooltip.h"
#include "ui/WidgetAssetPaths.h"

namespace Talvorin::UITemplateKit {

UITooltip& AddTooltipBubble(Engine::GameObject& element, const std::string& name, const std::string& textKey,
                            Engine::Vector2 offset, Engine::Vector2 size) {
    auto* bubble = Node(name, &element, size, offset);
    AddImage(*bubble, WidgetAssetPaths::kTooltipBubble);
    // The copy layer takes no touches; the bubble (and a button in it) still does.
    auto& group = bubble->AddComponent<Engine::CanvasGroup>();
    group.ignoreParentGroups = true;
    auto* text = Fill("Text", bubble);
    // Insets of 36 at the sides and 24 above and below leave 548 by 172 for text in the default
    // 620 by 220 bubble.
    Rect(*text).SetOffsetMin({36, 24});
    Rect(*text).SetOffsetMax({-36, -24});
    auto& label = AddLabel(*text, textKey, 38, Engine::TextAlignment::Center, {0.25f, 0.12f, 0.4f, 1});
    label.SetWrapping(true);
    text->AddComponent<LocalizeUIText>();
    auto& tooltip = bubble->AddComponent<UITooltip>();
    // Stays hidden on the live element; TooltipManager switches on the bubble inside its copy.
    bubble->SetActive(false);
    return tooltip;
}

} // namespace Talvorin::UITemplateKit
