#pragma once
// Clips its subtree to its rectangle, for drawing and for hit tests.

#include "engine/core/Component.h"

namespace Engine {

class RectMask2D : public Cloneable<RectMask2D> {};

} // namespace Engine
