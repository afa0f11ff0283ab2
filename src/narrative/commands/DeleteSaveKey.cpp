/*
 * Gets the full key from SetSaveProfile::PrefsKey and deletes nothing when that is empty; it
 * continues either way.
 */
#include "narrative/commands/DeleteSaveKey.h"

#include "engine/io/PlayerPrefs.h"
#include "narrative/commands/SetSaveProfile.h"

namespace Tessel {

void DeleteSaveKey::OnEnter() {
    if (const std::string prefsKey = SetSaveProfile::PrefsKey(*this, key); !prefsKey.empty())
        Engine::PlayerPrefs::DeleteKey(prefsKey);
    Continue();
}

} // namespace Tessel
