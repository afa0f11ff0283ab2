#pragma once
#include "engine/core/Component.h"

namespace Talvorin {

// A host with no behaviour of its own (routines are stepped on it).
class EmptyBehaviour : public Engine::Cloneable<EmptyBehaviour> {};

} // namespace Talvorin
