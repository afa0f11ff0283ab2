#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace Talvorin {

// Calls onUpdate once a frame while its object is switched on.
class Updater : public Engine::Cloneable<Updater> {
public:
    Engine::Event<> onUpdate;

    void Update() override {
        if (onUpdate.Count() > 0)
            onUpdate.Invoke();
    }
};

} // namespace Talvorin
