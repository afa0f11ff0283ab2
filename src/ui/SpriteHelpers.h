#pragma once
// Bounds of sprite renderers and sorting values set over whole objects.

#include "engine/world/Bounds.h"

#include <span>
#include <string_view>

namespace Engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Talvorin::SpriteHelpers {

// Every renderer's bounds grown into one; no renderer gives empty bounds and a warning.
Engine::Bounds GetBounds(const Engine::Transform& transform);
Engine::Bounds GetBounds(std::span<Engine::SpriteRenderer* const> renderers);
// The same from each sprite's vertices in world space.
Engine::Bounds GetBounds2(const Engine::Transform& transform);
Engine::Bounds GetBounds2(std::span<Engine::SpriteRenderer* const> renderers);
Engine::Bounds GetBoundsFromWorldVertices(const Engine::Sprite& sprite, const Engine::Transform& transform);
Engine::Bounds GetBoundsFromVertices(const Engine::Sprite& sprite);

void SetAllSortingLayerNamesInObject(Engine::GameObject& object, std::string_view name);
void SetAllSortingLayerIDsInObject(Engine::GameObject& object, int id);
void SetAllSortingOrdersObject(Engine::GameObject& object, int order);

} // namespace Talvorin::SpriteHelpers
