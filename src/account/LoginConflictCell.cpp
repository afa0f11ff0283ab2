/*
 * Reports the row's two labels and its image to the engine's reference visitor.
 */
#include "account/LoginConflictCell.h"

#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

void LoginConflictCell::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(leftText, rightText);
    visitor.Visit(cellImage);
}

} // namespace Talvorin
