#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace Tessel {

// A rectangle of the story scene the camera can show: its object's position, half its height
// (the camera's orthographic size) and the background picture drawn there, if any.
class View : public Engine::Cloneable<View> {
public:
    float viewSize = 0.5f;
    std::string sprite; // content path; empty: no picture in this view

    // The picture a cross-fade shows: the first sprite renderer under the view, else under
    // its parent, and so on up (a view may sit inside the background it frames).
    Engine::SpriteRenderer* FindSprite() const;
};

} // namespace Tessel
