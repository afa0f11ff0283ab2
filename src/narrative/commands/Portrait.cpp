/*
 * Turns the command's named portraits and positions into PortraitOptions and hands them to a
 * stage. Normal runs continue through the stage's callback.
 */
#include "narrative/commands/Portrait.h"

#include "narrative/Character.h"
#include "narrative/Stage.h"

namespace Tessel {

bool Portrait::Run(bool fast) {
    Stage* on = stage ? stage : Stage::GetActiveStage();
    if (!on || settings.display == DisplayType::None)
        return false;
    // Working on a copy keeps the layers appended below from piling up in settings when the
    // command runs again.
    PortraitOptions options = settings;
    if (Character* character = options.character) {
        for (const std::string& name : portraits) {
            // Layers are joined in the order of the names; a name the character lacks is skipped.
            if (const Character::Portrait* found = character->GetPortrait(name))
                options.portraits.insert(options.portraits.end(), found->layers.begin(), found->layers.end());
        }
    }
    options.fromPosition = on->GetPosition(fromPosition);
    options.toPosition = on->GetPosition(toPosition);
    options.showFast = fast;
    // The fast form passes an empty callback, so it does not call Continue.
    on->RunPortraitCommand(
        std::move(options), fast ? std::function<void()>() : [this] { Continue(); });
    return true;
}

} // namespace Tessel
