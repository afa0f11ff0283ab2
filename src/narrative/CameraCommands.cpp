// Camera path and swipe commands.

#include "narrative/CommandFields.h"

namespace Tessel {

std::span<const CommandMakerEntry> CameraCommandMakers() { return {}; }

} // namespace Tessel
