#pragma once

#include <string>
#include <string_view>

#include "narrative/Command.h"

namespace Tessel {

// Sets the save profile shared by every flowchart: the prefix of the player preferences the
// saved-key commands use, and the one the old-save conversion reads. Empty until a flowchart
// sets it; not kept over a restart.
class SetSaveProfile : public Command {
public:
    std::string saveProfileName;

    void OnEnter() override;

    static const std::string& SaveProfile();
    static void SetProfile(std::string profile);
    // Profile + "_" + the key with `command`'s flowchart variables substituted; "" for an
    // empty key (the saved-key commands then do nothing).
    static std::string PrefsKey(const Command& command, std::string_view key);
};

} // namespace Tessel
