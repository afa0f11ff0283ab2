#pragma once
// Marks a speech bubble inside a screen element. Bubbles sit inactive in the elements; only
// the tutorial's copies of an element show them.
#include "engine/core/Component.h"

namespace Talvorin {

class UITooltip : public Engine::Cloneable<UITooltip> {};

} // namespace Talvorin
