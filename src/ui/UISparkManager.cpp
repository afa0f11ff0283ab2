/*
 * Plays pooled spark effects in turn, each at a random point of a box placed by the given point.
 * The point and box are converted to particle space when a particle canvas exists and used as they
 * are otherwise. Once every slot has been used, the oldest effect is restarted.
 */
#include "ui/UISparkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Transform.h"
#include "ui/BoundsHelpers.h"
#include "ui/ParticleCanvas.h"
#include "ui/ParticleSystemController.h"
#include "ui/UIHelpers.h"

namespace Talvorin {

void UISparkManager::VisitReferences(Engine::ReferenceVisitor& visitor) {
    for (auto& spark : spark_pool) {
        visitor.Visit(spark);
    }
}

void UISparkManager::SparkIt(const Engine::Transform& point, const Engine::Camera* camera,
                             const Engine::Rect& screenBox) {
    SparkIt(UIHelpers::GetWorldPosition(point), camera, screenBox);
}

void UISparkManager::SparkIt(Engine::Vector3 point, const Engine::Camera* camera, const Engine::Rect& screenBox) {
    if (spark_pool.empty()) {
        return;
    }
    // The index is public and the pool can shrink, so a stale value restarts at the first slot.
    if (pool_index < 0 || pool_index >= static_cast<int>(spark_pool.size())) {
        pool_index = 0;
    }
    ParticleSystemController* spark = spark_pool[static_cast<std::size_t>(pool_index)].Get();
    // Advancing before the null check keeps an empty slot from blocking later calls.
    pool_index = (pool_index + 1) % static_cast<int>(spark_pool.size());
    if (spark == nullptr) {
        return;
    }
    const ParticleCanvas* layer = ParticleCanvas::Instance();
    Engine::Vector3 at = layer ? layer->GetPositionInParticleSpace2(point, camera, 1.0f) : point;
    Engine::Rect box = layer ? layer->GetRectInParticleSpace(screenBox) : screenBox;
    Engine::Vector2 placed = BoundsHelpers::RandomPointInRect(Engine::Rect({at.x, at.y}, box.size()));
    UIHelpers::SetWorldPosition(spark->transform(), {placed.x, placed.y, 0.0f});
    spark->Reset();
    spark->Play();
}

} // namespace Talvorin
