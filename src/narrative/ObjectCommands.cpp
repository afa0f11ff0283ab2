// Sprite, object, control and audio commands.

#include "narrative/CommandFields.h"

namespace Tessel {

std::span<const CommandMakerEntry> ObjectCommandMakers() { return {}; }

} // namespace Tessel
