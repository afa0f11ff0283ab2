/*
 * Draws the 2-D world for each active camera through a render pass that is registered on demand.
 * For every camera it optionally fills the background, gathers the enabled renderers within the
 * clip planes, sorts them and lets each append its triangles. Later triangles cover earlier ones,
 * so the sort order decides what is in front.
 */
#include "engine/world/WorldRenderer.h"

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RenderPasses.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer2D.h"
#include "engine/world/SortingLayer.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

bool gRegistered = false;

// The render passes' reset drops every pass: the next camera or renderer registers again.
ResetRegistration gReset{"Engine.WorldRenderer", [] { gRegistered = false; }};

// Sort keys are worked out once per renderer and camera, so comparisons need no layer lookups or
// transforms.
struct Entry {
    const Renderer2D* renderer;
    int layer;
    int order;
    float distance;
    std::size_t index;
};

void Clear(const Camera& camera, DrawList& list) {
    Rect r = camera.pixelRect();
    Color32 c = Color32::FromColor(camera.backgroundColor);
    UIVertex v[4];
    const float corners[4][2] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        v[i].x = corners[i][0];
        v[i].y = corners[i][1];
        v[i].r = c.r;
        v[i].g = c.g;
        v[i].b = c.b;
        v[i].a = c.a;
    }
    // The background is an untextured quad over the camera's pixel rect, appended before the
    // camera's renderers so that they land on top of it.
    DrawCommand& command = list.Begin(nullptr, ClipRect{});
    DrawList::AddQuad(command, v[0], v[1], v[2], v[3]);
}

} // namespace

void WorldRenderer::EnsureRegistered() {
    // Camera and renderer code can call this repeatedly; the flag keeps the pass from being added
    // twice and drawing everything double.
    if (gRegistered)
        return;
    gRegistered = true;
    RenderPasses::AddWorldPass(WorldRenderer::Draw, 0);
}

void WorldRenderer::Draw(DrawList& list) {
    static std::vector<Entry> entries; // kept between frames: no allocation once grown
    for (Camera* camera : Camera::allCameras()) {
        if (!camera->isActiveAndEnabled())
            continue;
        if (camera->clearFlags == Camera::ClearFlags::SolidColor)
            Clear(*camera, list);
        entries.clear();
        Quaternion inverse = Quaternion::Inverse(camera->transform().rotation());
        Vector3 eye = camera->transform().position();
        const auto& renderers = Renderer2D::Enabled();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const Renderer2D* r = renderers[i];
            if (!r->isActiveAndEnabled())
                continue;
            // Undoing the camera's rotation makes z the depth along its view direction. An
            // unrotated camera at z = -10 sees an object at z = 0 at distance 10.
            float distance = (inverse * (r->transform().position() - eye)).z;
            // Clipping looks at the object's position only, so a renderer is drawn whole or not at
            // all.
            if (distance < camera->nearClipPlane || distance > camera->farClipPlane)
                continue;
            entries.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder, distance, i});
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.layer != b.layer)
                return a.layer < b.layer;
            if (a.order != b.order)
                return a.order < b.order;
            if (a.distance != b.distance)
                return a.distance > b.distance;
            // std::sort is not stable; the index keeps full ties in enable order, so overlapping
            // renderers do not swap places between frames.
            return a.index < b.index;
        });
        for (const Entry& e : entries)
            e.renderer->Draw(*camera, list);
    }
}

} // namespace Engine
