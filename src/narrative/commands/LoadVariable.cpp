/*
 * Restores a variable from the player preferences, using the key built by SetSaveProfile::PrefsKey
 * just as SaveVariable does. The two commands must agree on that key and on how each type is
 * stored.
 */
#include "narrative/commands/LoadVariable.h"

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "narrative/Variable.h"
#include "narrative/commands/SetSaveProfile.h"

namespace Tessel {

void LoadVariable::OnEnter() {
    const std::string prefsKey = SetSaveProfile::PrefsKey(*this, key);
    // Checking HasKey first keeps a missing entry from overwriting the variable with a fallback
    // value.
    if (!prefsKey.empty() && variable && Engine::PlayerPrefs::HasKey(prefsKey)) {
        const VariableValue& value = variable->Value();
        // The variable's current type, not the stored one, picks the reader. Booleans are stored
        // as integers and only 1 reads as true.
        if (std::holds_alternative<bool>(value))
            variable->SetValue(Engine::PlayerPrefs::GetInt(prefsKey) == 1);
        else if (std::holds_alternative<std::int32_t>(value))
            variable->SetValue(std::int32_t(Engine::PlayerPrefs::GetInt(prefsKey)));
        else if (std::holds_alternative<float>(value))
            variable->SetValue(Engine::PlayerPrefs::GetFloat(prefsKey));
        else if (std::holds_alternative<std::string>(value))
            variable->SetValue(Engine::PlayerPrefs::GetString(prefsKey));
        else
            Engine::Debug::LogWarning("LoadVariable: " + variable->Key() +
                                      " is not a Boolean, Integer, Float or String variable: not loaded");
    }
    Continue();
}

} // namespace Tessel
