/*
 * Looks up the Graphic afresh on each call and writes its current colour back with a new alpha;
 * without a Graphic, SetAlpha does nothing.
 */
#include "extensions/AlphaControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "extensions/ColorExtensions.h"

namespace Jyr::Plugins {

Engine::Graphic* AlphaControl::Graphic() const { return gameObject().GetComponent<Engine::Graphic>(); }

void AlphaControl::SetAlpha(float alpha) {
    if (Engine::Graphic* graphic = Graphic())
        graphic->SetColor(ColorExtensions::WithAlpha(graphic->color(), alpha));
}

} // namespace Jyr::Plugins
