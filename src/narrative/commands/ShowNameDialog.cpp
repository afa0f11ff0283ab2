/*
 * Reads name and pronouns from the story services and opens the name dialog only if one is missing
 * and a dialog is available.
 */
#include "narrative/commands/ShowNameDialog.h"

#include "narrative/Flowchart.h"
#include "narrative/StoryServices.h"

namespace Tessel {

void ShowNameDialog::OnEnter() {
    const auto& services = StoryServices::Get();
    const std::string name = services.playerName ? services.playerName() : std::string();
    const auto pronouns = services.pronounSet ? services.pronounSet() : Talvorin::PronounSet::None;
    if ((!name.empty() && pronouns != Talvorin::PronounSet::None) || !services.showNameDialog) {
        Continue();
        return;
    }
    services.showNameDialog([this] {
        // The callback runs after the dialog, so services and flowchart are fetched anew; the
        // flowchart's player variables are set before the next command can read them.
        const auto& s = StoryServices::Get();
        if (Flowchart* flowchart = GetFlowchart(); flowchart && s.setPlayerVariables)
            s.setPlayerVariables(*flowchart);
        Continue();
    });
}

} // namespace Tessel
