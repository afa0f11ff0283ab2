/*
 * Turns waypoints into length tables and uses them to find the point at a fraction of the path.
 * The tables must match wps before GetPoint runs, since it indexes them side by side.
 */
#include "narrative/LinearPathDecoder.h"

#include <algorithm>
#include <cmath>

#include "narrative/LinearPath.h"

namespace Tessel {

namespace {

float Distance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float x = b.x - a.x, y = b.y - a.y, z = b.z - a.z;
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace

// Waypoints (0,0,0), (3,4,0), (3,4,5) give wpLengths 0, 5, 5, length 10 and timesTable 0, 0.5, 1.
void LinearPathDecoder::SetTimeToLengthTables(LinearPath& path) {
    const std::size_t count = path.wps.size();
    path.wpLengths.assign(count, 0.0f);
    path.timesTable.assign(count, 0.0f);
    path.length = 0;
    for (std::size_t i = 1; i < count; ++i) {
        path.wpLengths[i] = Distance(path.wps[i - 1], path.wps[i]);
        path.length += path.wpLengths[i];
    }
    float reached = 0;
    for (std::size_t i = 1; i < count; ++i) {
        reached += path.wpLengths[i];
        // A path of no length is at its end at once.
        path.timesTable[i] = path.length > 0 ? reached / path.length : 1.0f;
    }
    // Rounding must not leave the end short of 1, or the last fraction would find no segment.
    if (count > 1)
        path.timesTable.back() = 1.0f;
}

void LinearPathDecoder::FinalizePath(LinearPath& path) { SetTimeToLengthTables(path); }

Engine::Vector3 LinearPathDecoder::GetPoint(LinearPath& path, float fraction) {
    if (path.wps.empty())
        return {};
    if (fraction <= 0 || path.wps.size() == 1) {
        path.linearWPIndex = 1;
        return path.wps.front();
    }
    // Finds the first waypoint at or beyond the fraction; the segment that ends there holds the
    // point.
    std::size_t i = 1;
    while (i < path.timesTable.size() && path.timesTable[i] < fraction)
        ++i;
    if (i == path.timesTable.size()) { // past the end
        path.linearWPIndex = std::int32_t(i - 1);
        return path.wps.back();
    }
    path.linearWPIndex = std::int32_t(i);
    const Engine::Vector3& from = path.wps[i - 1];
    const Engine::Vector3& to = path.wps[i];
    const float segment = path.wpLengths[i];
    // Waypoints that coincide make a segment of no length, which must not reach the division
    // below.
    if (segment <= 0)
        return to;
    // With lengths 5 and 5, fraction 0.75 falls in the second segment: 10 * (0.75 - 0.5) = 2.5
    // along, so k is 0.5. The clamp keeps rounding from stepping outside the segment.
    const float along = std::clamp(path.length * (fraction - path.timesTable[i - 1]), 0.0f, segment);
    const float k = along / segment;
    return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k};
}

} // namespace Tessel
