#pragma once
// The template-kit helper that puts an inactive tutorial bubble (a panel with localized text)
// inside a screen element.
#include "engine/core/Vector2.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Talvorin {
class UITooltip;
}

namespace Talvorin::UITemplateKit {

// `name` should say which bubble it is when an element carries several ("TipA", "TipB").
// `offset` places the bubble's centre from the element's centre.
UITooltip& AddTooltipBubble(Engine::GameObject& element, const std::string& name, const std::string& textKey,
                            Engine::Vector2 offset, Engine::Vector2 size = {620, 220});

} // namespace Talvorin::UITemplateKit
