#pragma once
// One laid-out position of a card pile on the tarot card stage, as the content places it.

#include "foundation/Fields.h"

namespace Talvorin {

struct TarotCardLocator {
    float x = 0.0f; // anchored position
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f; // degrees about the view axis
    MIRELO_FIELDS(x, y, width, height, rotation)
};

} // namespace Talvorin
