#pragma once
// Clips its subtree to its rectangle. The renderer has no stencil: the mask's own
// graphic shape is approximated by its rectangle; showMaskGraphic draws that graphic.

#include "engine/core/Component.h"

namespace Engine {

class Mask : public Cloneable<Mask> {
public:
    bool showMaskGraphic = true;
};

} // namespace Engine
