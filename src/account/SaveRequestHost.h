#pragma once
// The persistent "@PlayFabSaveData" object's routine: at the end of every frame it hands the
// requests raised during the frame to the cloud save sync.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Talvorin {

class SaveRequestHost : public Engine::Cloneable<SaveRequestHost> {
public:
    void Start() override;

private:
    Engine::Routine Run();
};

} // namespace Talvorin
