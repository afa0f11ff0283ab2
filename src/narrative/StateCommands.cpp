// Saved keys, scene and app, input and priority commands.

#include "narrative/CommandFields.h"

namespace Tessel {

std::span<const CommandMakerEntry> StateCommandMakers() { return {}; }

} // namespace Tessel
