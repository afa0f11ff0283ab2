/*
 * Keeps the list of enabled renderers that the world pass reads, adding each in OnEnable and
 * removing it in OnDisable or at the latest in the destructor.
 */
#include "engine/world/Renderer2D.h"

#include "engine/core/ResetRegistry.h"
#include "engine/world/SortingLayer.h"
#include "engine/world/WorldRenderer.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Renderer2D*>& List() {
    static std::vector<Renderer2D*> renderers;
    return renderers;
}

ResetRegistration gReset{"Engine.Renderer2D", [] { List().clear(); }};

} // namespace

Renderer2D::~Renderer2D() { std::erase(List(), this); }

std::string Renderer2D::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Renderer2D::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

void Renderer2D::OnEnable() {
    // Enabling a renderer also ensures the world pass exists, including after a reset.
    WorldRenderer::EnsureRegistered();
    auto& list = List();
    // A second entry would draw the renderer twice.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void Renderer2D::OnDisable() { std::erase(List(), this); }

const std::vector<Renderer2D*>& Renderer2D::Enabled() { return List(); }

} // namespace Engine
