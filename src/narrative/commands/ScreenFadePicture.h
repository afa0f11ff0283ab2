#pragma once

#include <string>

#include "engine/core/Color.h"

namespace Tessel {

// What the screen fade shows: the texture at that content path, else a 32 x 32 texture of
// the colour.
void UseScreenFadePicture(Engine::Color color, const std::string& texturePath);

} // namespace Tessel
