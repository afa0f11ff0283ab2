/*
 * Replaces the alpha in a by-value copy, leaving the caller's colour unchanged.
 */
#pragma once

#include "engine/core/Color.h"

namespace Jyr::Plugins {

class ColorExtensions {
public:
    static Engine::Color WithAlpha(Engine::Color colour, float alpha) {
        colour.a = alpha;
        return colour;
    }
};

} // namespace Jyr::Plugins
