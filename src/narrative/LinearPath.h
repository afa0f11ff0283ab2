#pragma once
// A path of straight segments through waypoints, walked by the fraction of its total length.
// For the camera a waypoint is (x, y, orthographic size).

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace Tessel {

struct LinearPath {
    std::vector<float> wpLengths; // each segment's length; the first entry 0
    std::vector<Engine::Vector3> wps;
    float length = 0;
    std::vector<float> timesTable; // the fraction of `length` reached at each waypoint
    std::int32_t linearWPIndex = -1;

    void SetWaypoints(std::vector<Engine::Vector3> points);
    void FinalizePath();
    Engine::Vector3 GetPoint(float fraction);
};

} // namespace Tessel
