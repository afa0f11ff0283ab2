/*
 * Plays the clip by content path at volume 1, or nothing while no sound manager exists.
 */
#include "ui/SFXButton.h"

#include "ui/SFXManager.h"

namespace Talvorin {

void SFXButton::Play() {
    if (SFXManager* sound = SFXManager::Instance())
        sound->PlaySFX(clip, 1);
}

} // namespace Talvorin
