// Text, math and vector commands.

#include "narrative/CommandFields.h"

namespace Tessel {

std::span<const CommandMakerEntry> ValueCommandMakers() { return {}; }

} // namespace Tessel
