#pragma once

#include "runtime/Enum.h"

namespace Tessel {

// The side a character's pictures face, or the side it is asked to face.
enum class FacingDirection { None, Left, Right, Front };
RUNTIME_ENUM(FacingDirection, None, Left, Right, Front)

} // namespace Tessel
