#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tessel {

// A rectangle of the story scene the camera can show: its object's position, half its height
// (the camera's orthographic size) and the background picture drawn there, if any.
class View : public Engine::Cloneable<View> {
public:
    float viewSize = 0.5f;
    std::string sprite; // content path; empty: no picture in this view

    bool HasSprite() const { return !sprite.empty(); }
};

} // namespace Tessel
