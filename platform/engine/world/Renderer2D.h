#pragma once
// What the world pass draws: sprite renderers and particle renderers, ordered by
// sorting layer, then sorting order, then distance from the camera (farther first).

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;
class DrawList;

class Renderer2D : public Component {
public:
    ~Renderer2D() override;

    int sortingOrder = 0;
    int sortingLayerID = 0;
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    // Appends this renderer's triangles as seen by `camera` (canvas-screen units).
    virtual void Draw(const Camera& camera, DrawList& list) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers of active objects, in enable order.
    static const std::vector<Renderer2D*>& Enabled();

protected:
    Renderer2D() = default;
    Renderer2D(const Renderer2D& other) = default;
};

} // namespace Engine
