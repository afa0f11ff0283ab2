/*
 * Fills a canvas mesh with one quad per live particle, using the rect's local space for positions
 * and sizes.
 */
#include "engine/world/UIParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture2D.h"
#include "engine/world/ParticleQuad.h"
#include "engine/world/ParticleSystem.h"

namespace Engine {

std::shared_ptr<Texture2D> UIParticleRenderer::mainTexture() const {
    return sprite && sprite->texture ? sprite->texture : Texture2D::White();
}

void UIParticleRenderer::PopulateMesh(UIMesh& mesh) {
    // Clearing first means a missing system or rect leaves an empty mesh, not the last frame's
    // particles.
    mesh.Clear();
    auto* system = gameObject().GetComponent<ParticleSystem>();
    RectTransform* rt = rectTransform();
    if (!system || !rt)
        return;
    bool world = system->main.simulationSpace == ParticleSystem::SimulationSpace::World;
    Color tint = color();
    UIVertex quad[4];
    for (const Particle& p : system->particles()) {
        // Only world-space positions need converting; sizes are used as they are in both modes.
        Vector2 at =
            world ? rt->WorldToLocal(Vector2(p.position.x, p.position.y)) : Vector2(p.position.x, p.position.y);
        // The graphic's tint multiplies the particle's own colour, alpha included.
        Detail::ParticleQuad(at, system->CurrentSize(p), p.rotation, Color32::FromColor(system->CurrentColor(p) * tint),
                             sprite.get(), quad);
        mesh.AddQuad(quad[0], quad[1], quad[2], quad[3]);
    }
}

} // namespace Engine
