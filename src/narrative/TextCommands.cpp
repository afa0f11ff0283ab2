// Text object and language commands.

#include "narrative/CommandFields.h"

namespace Tessel {

std::span<const CommandMakerEntry> TextCommandMakers() { return {}; }

} // namespace Tessel
