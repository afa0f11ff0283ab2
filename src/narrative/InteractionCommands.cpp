// Clickable and draggable object commands.

#include "narrative/CommandFields.h"

namespace Tessel {

std::span<const CommandMakerEntry> InteractionCommandMakers() { return {}; }

} // namespace Tessel
