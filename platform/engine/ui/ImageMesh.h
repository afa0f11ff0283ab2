#pragma once
// Geometry of the image kinds, in the image's own rectangle: simple, 9-sliced and
// filled (horizontal, vertical, radial 90 / 180 / 360 built as triangle fans).

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/DrawList.h"

namespace Engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct ImageMeshSettings {
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0; // per method: Horizontal Left/Right; Vertical Bottom/Top;
                        // Radial90 BottomLeft/TopLeft/TopRight/BottomRight;
                        // Radial180 Bottom/Left/Top/Right; Radial360 Bottom/Right/Top/Left
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;
    Vector2 pivot{0.5f, 0.5f};
};

class ImageMesh {
public:
    // Appends to `mesh`; a sprite of none draws its colour over the rectangle.
    static void Build(UIMesh& mesh, const Rect& rect, const Sprite* sprite, Color color,
                      const ImageMeshSettings& settings);
    // The rectangle a preserve-aspect image actually covers.
    static Rect FitAspect(const Rect& rect, float aspect, Vector2 pivot);
};

} // namespace Engine
