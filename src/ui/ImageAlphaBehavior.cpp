/*
 * Lets tints and fades of an image reach a shader that reads _Color, by pushing the current colour
 * on every update.
 */
#include "ui/ImageAlphaBehavior.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace Talvorin {

void ImageAlphaBehavior::Update() {
    if (Engine::Image* image = uiImage.Get())
        image->GetMaterialInstance()->SetColor("_Color", image->color());
}

void ImageAlphaBehavior::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(uiImage); }

} // namespace Talvorin
