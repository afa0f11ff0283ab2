#pragma once

#include "engine/core/Component.h"

namespace Engine {
class Graphic;
}

namespace Jyr::Plugins {

// Sets the alpha of the graphic on its object, keeping its colour (bound to animations).
class AlphaControl : public Engine::Cloneable<AlphaControl> {
public:
    Engine::Graphic* Graphic() const;
    void SetAlpha(float alpha);
};

} // namespace Jyr::Plugins
