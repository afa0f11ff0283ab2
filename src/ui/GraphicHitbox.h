#pragma once
// An invisible touch area: a graphic with no geometry that still takes hits in its rect.

#include "engine/ui/Graphic.h"

namespace Talvorin {

class GraphicHitbox : public Engine::Cloneable<GraphicHitbox, Engine::Graphic> {
protected:
    void PopulateMesh(Engine::UIMesh& mesh) override { mesh.Clear(); }
};

} // namespace Talvorin
