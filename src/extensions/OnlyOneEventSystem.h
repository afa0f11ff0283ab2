#pragma once

#include "engine/ui/EventSystem.h"
#include "extensions/OnlyOne.h"

namespace Jyr::Plugins {

// One UI input dispatcher for the whole run.
class OnlyOneEventSystem : public OnlyOne<Engine::EventSystem, OnlyOneEventSystem> {};

} // namespace Jyr::Plugins
