/*
 * Selects a line's wording by the player's pronouns. Say::OnEnter calls the LineText override, so
 * display, counting and waiting stay in the base class.
 */
#include "narrative/commands/SayGendered.h"

#include "narrative/Character.h"
#include "narrative/StoryServices.h"

namespace Tessel {

std::string_view SayGendered::GetGenderedText(Talvorin::PronounSet pronouns) const {
    switch (pronouns) {
    case Talvorin::PronounSet::SheHer: return storyTextSheHer;
    case Talvorin::PronounSet::HeHim: return storyTextHeHim;
    default: return storyTextTheyThem;
    }
}

std::string_view SayGendered::LineText() const {
    const auto& services = StoryServices::Get();
    // Without a pronounSet callback, None falls to the default case and gives the they/them text.
    return GetGenderedText(services.pronounSet ? services.pronounSet() : Talvorin::PronounSet::None);
}

std::string SayGendered::GetStringId() const {
    // Unlike in Say, the last dot is added only with a character, so an id without one ends in the
    // item id.
    return "SAYGENDERED." + GetFlowchartLocalizationId() + "." + std::to_string(ItemId()) +
           (character ? "." + character->NameText() : std::string());
}

} // namespace Tessel
