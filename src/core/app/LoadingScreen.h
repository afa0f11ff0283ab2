#pragma once
// The loading overlay: spins its layers while shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Talvorin {

struct LayerInfo {
    Engine::Ref<Engine::Transform> layer;
    float speed = 0.0f; // degrees per second; the sign gives the direction
};

class LoadingScreen : public Engine::Cloneable<LoadingScreen> {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/UI/LoadingScreen.prefab";

    std::vector<LayerInfo> layers = std::vector<LayerInfo>(4);

    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override {
        for (auto& info : layers)
            visitor.Visit(info.layer);
    }
};

} // namespace Talvorin
