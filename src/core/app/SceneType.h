/*
 * Numbers the kinds of scene; zero, the value-initialised default, means NonStory.
 */
#pragma once
#include "runtime/Enum.h"

#include <cstdint>

namespace Talvorin {

enum class SceneType : std::int32_t { NonStory = 0, Prologue = 1, CharacterRoute = 2, Special = 3, Tales = 4 };
RUNTIME_ENUM(SceneType, NonStory, Prologue, CharacterRoute, Special, Tales)

} // namespace Talvorin
