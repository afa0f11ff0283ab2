/*
 * Draws all live particles of the system on the same object as screen-space quads in a single draw
 * command, so they share one texture and clip.
 */
#include "engine/world/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Texture2D.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleQuad.h"
#include "engine/world/ParticleSystem.h"

namespace Engine {

void ParticleSystemRenderer::Draw(const Camera& camera, DrawList& list) const {
    auto* system = gameObject().GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0)
        return;
    const Transform& t = transform();
    bool local = system->main.simulationSpace == ParticleSystem::SimulationSpace::Local;
    // orthographicSize is half the visible height in world units: 1080 pixels at size 5 give 108
    // pixels per unit.
    float unitsToScreen =
        camera.orthographicSize > 0.0f ? camera.pixelHeight() / (2.0f * camera.orthographicSize) : 0.0f;
    ClipRect clip = ClipRect::Of(camera.pixelRect());
    DrawCommand& command = list.Begin(sprite && sprite->texture ? sprite->texture : Texture2D::White(), clip);
    UIVertex quad[4];
    for (const Particle& p : system->particles()) {
        Vector3 world = local ? t.TransformPoint(p.position) : p.position;
        Vector3 screen = camera.WorldToScreenPoint(world);
        // The object's transform affects local positions only; size and rotation come from the
        // particle, without the object's scale or turn.
        Detail::ParticleQuad({screen.x, screen.y}, system->CurrentSize(p) * unitsToScreen, p.rotation,
                             Color32::FromColor(system->CurrentColor(p)), sprite.get(), quad);
        DrawList::AddQuad(command, quad[0], quad[1], quad[2], quad[3]);
    }
}

} // namespace Engine
