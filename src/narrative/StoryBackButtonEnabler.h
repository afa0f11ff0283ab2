#pragma once
// Lets the header's back button work in the scene that holds it.

#include "engine/core/Component.h"

namespace Talvorin {

class StoryBackButtonEnabler : public Engine::Cloneable<StoryBackButtonEnabler> {
public:
    void Start() override;
};

} // namespace Talvorin
