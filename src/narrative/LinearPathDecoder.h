#pragma once
// The math of a LinearPath: its length tables and the point at a fraction of its length.

#include "engine/core/Vector3.h"

namespace Tessel {

struct LinearPath;

class LinearPathDecoder {
public:
    static void SetTimeToLengthTables(LinearPath& path);
    static void FinalizePath(LinearPath& path);
    // 0 or less: the first waypoint; 1 or more: the last.
    static Engine::Vector3 GetPoint(LinearPath& path, float fraction);
};

} // namespace Tessel
