/*
 * Fits a canvas into a target at the largest scale that keeps its aspect, centres it, and maps
 * target pixels back into canvas units through the resulting box.
 */
#include "engine/render/DisplayBackend.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox Letterbox::Fit(int targetWidth, int targetHeight, float canvasWidth, float canvasHeight) {
    Letterbox box;
    if (targetWidth <= 0 || targetHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0)
        return box;
    // The tighter side decides: a 540x960 canvas in a 1080x1080 target gets min(2, 1.125), so the
    // box is 608x1080 (607.5 rounded) at x 236.
    const float scale =
        std::min(static_cast<float>(targetWidth) / canvasWidth, static_cast<float>(targetHeight) / canvasHeight);
    box.width = std::max(1, static_cast<int>(std::lround(canvasWidth * scale)));
    box.height = std::max(1, static_cast<int>(std::lround(canvasHeight * scale)));
    box.x = (targetWidth - box.width) / 2;
    box.y = (targetHeight - box.height) / 2;
    return box;
}

void Letterbox::ToCanvas(float px, float py, float canvasWidth, float canvasHeight, float& cx, float& cy) const {
    if (width <= 0 || height <= 0) {
        cx = cy = 0;
        return;
    }
    cx = (px - static_cast<float>(x)) * canvasWidth / static_cast<float>(width);
    cy = (static_cast<float>(y + height) - py) * canvasHeight / static_cast<float>(height);
}

} // namespace Engine
