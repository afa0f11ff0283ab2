#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace Talvorin {

// Keeps the "_Color" of its image's own material equal to the image's colour, each frame.
class ImageAlphaBehavior : public Engine::Cloneable<ImageAlphaBehavior> {
public:
    Engine::Ref<Engine::Image> uiImage;

    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
