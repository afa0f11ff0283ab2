/*
 * Setting waypoints also rebuilds the length tables; GetPoint reads them, so changing wps directly
 * calls for FinalizePath first.
 */
#include "narrative/LinearPath.h"

#include "narrative/LinearPathDecoder.h"

namespace Tessel {

void LinearPath::SetWaypoints(std::vector<Engine::Vector3> points) {
    wps = std::move(points);
    FinalizePath();
}

void LinearPath::FinalizePath() { LinearPathDecoder::FinalizePath(*this); }

Engine::Vector3 LinearPath::GetPoint(float fraction) { return LinearPathDecoder::GetPoint(*this, fraction); }

} // namespace Tessel
