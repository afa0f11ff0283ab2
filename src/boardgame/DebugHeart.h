#pragma once
// One heart of an encounter's result; its glow marks a heart just won.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

class DebugHeart : public Engine::Cloneable<DebugHeart> {
public:
    Engine::Ref<Engine::GameObject> heartGlow;

    void SetGlow(bool on) {
        if (heartGlow) {
            heartGlow->SetActive(on);
        }
    }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override { visitor.Visit(heartGlow); }
};

} // namespace Talvorin
