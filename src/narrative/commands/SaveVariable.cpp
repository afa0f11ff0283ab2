/*
 * Writes a variable to the player preferences under a key from SetSaveProfile::PrefsKey, for
 * LoadVariable to read back. The type held at that moment selects the storage format, and other
 * types are logged and skipped.
 */
#include "narrative/commands/SaveVariable.h"

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "narrative/Variable.h"
#include "narrative/commands/SetSaveProfile.h"

namespace Tessel {

void SaveVariable::OnEnter() {
    const std::string prefsKey = SetSaveProfile::PrefsKey(*this, key);
    if (!prefsKey.empty() && variable) {
        const VariableValue& value = variable->Value();
        // Booleans and integers share the integer format and no type is stored with them: a saved
        // integer 5 loaded into a boolean variable becomes false.
        if (const bool* b = std::get_if<bool>(&value))
            Engine::PlayerPrefs::SetInt(prefsKey, *b ? 1 : 0);
        else if (const std::int32_t* i = std::get_if<std::int32_t>(&value))
            Engine::PlayerPrefs::SetInt(prefsKey, *i);
        else if (const float* f = std::get_if<float>(&value))
            Engine::PlayerPrefs::SetFloat(prefsKey, *f);
        else if (const std::string* s = std::get_if<std::string>(&value))
            Engine::PlayerPrefs::SetString(prefsKey, *s);
        else
            Engine::Debug::LogWarning("SaveVariable: " + variable->Key() +
                                      " is not a Boolean, Integer, Float or String variable: not saved");
    }
    Continue();
}

} // namespace Tessel
