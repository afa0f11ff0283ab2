#pragma once

#include "engine/core/Delegate.h"

namespace Tessel {

class MenuDialog;

class MenuSignals {
public:
    // The first option of a menu was added / a dialog that showed options was cleared.
    static Engine::Event<MenuDialog&>& OnMenuStart();
    static Engine::Event<MenuDialog&>& OnMenuEnd();
};

} // namespace Tessel
