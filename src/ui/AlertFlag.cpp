/*
 * Hands the flag's sprite reference to the engine's reference visitor.
 */
#include "ui/AlertFlag.h"

#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

void AlertFlag::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(alertSprite); }

} // namespace Talvorin
