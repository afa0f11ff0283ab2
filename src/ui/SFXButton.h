#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Talvorin {

// Plays one clip through the application's sound manager when a UI event bound to it fires.
class SFXButton : public Engine::Cloneable<SFXButton> {
public:
    std::string clip; // content path

    void Play();
};

} // namespace Talvorin
