#include "narrative/Clickable2D.h"

namespace Tessel {

void Clickable2D::OnPointerClick(Engine::PointerEventData&) {
    if (clickEnabled && isActiveAndEnabled())
        mObjectClicked.Invoke(*this);
}

} // namespace Tessel
