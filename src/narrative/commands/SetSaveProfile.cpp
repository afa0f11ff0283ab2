/*
 * Holds the save profile in one function-local string that the command sets and PrefsKey reads to
 * build preference keys.
 */
#include "narrative/commands/SetSaveProfile.h"

#include "engine/core/ResetRegistry.h"
#include "narrative/Flowchart.h"

namespace Tessel {

namespace {

std::string& Profile() {
    static std::string profile;
    static const Engine::ResetRegistration reset{"Tessel::SetSaveProfile", [] { profile.clear(); }};
    return profile;
}

} // namespace

void SetSaveProfile::OnEnter() {
    SetProfile(saveProfileName);
    Continue();
}

const std::string& SetSaveProfile::SaveProfile() { return Profile(); }
void SetSaveProfile::SetProfile(std::string profile) { Profile() = std::move(profile); }

std::string SetSaveProfile::PrefsKey(const Command& command, std::string_view key) {
    // Profile "a" and key "day" give "a_day"; with no profile set the same key gives "_day", as
    // the underscore is always added.
    if (key.empty())
        return {};
    const Flowchart* flowchart = command.GetFlowchart();
    return SaveProfile() + "_" + (flowchart ? flowchart->SubstituteVariables(key) : std::string(key));
}

} // namespace Tessel
