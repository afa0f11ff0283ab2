#pragma once
// A ring of pooled spark effects, each set off at a random point of a box around a point.

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Talvorin {

class ParticleSystemController;

class UISparkManager : public Engine::Cloneable<UISparkManager> {
public:
    std::vector<Engine::Ref<ParticleSystemController>> spark_pool;
    int pool_index = 0;

    void SparkIt(const Engine::Transform& point, const Engine::Camera* camera, const Engine::Rect& screenBox);
    void SparkIt(Engine::Vector3 point, const Engine::Camera* camera, const Engine::Rect& screenBox);
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
