#pragma once

#include <string>

#include "core/app/Characters.h"
#include "foundation/Fields.h"

namespace Talvorin {

// The localization key (Common table) of a character's display name.
struct CharacterName {
    Talvorin::Characters characters = Talvorin::Characters::None;
    std::string locNameId;
    MIRELO_FIELDS(characters, locNameId)
};

} // namespace Talvorin
