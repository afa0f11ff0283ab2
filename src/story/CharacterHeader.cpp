/*
 * Fills a character's header from its page data, falling back to white text and an error in the
 * log where data is absent or its colour does not parse.
 */
#include "story/CharacterHeader.h"

#include "engine/ui/RichText.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"
#include "ui/HeaderWrap.h"

namespace Talvorin {

Engine::Color CharacterHeader::TextColor(const GrimoireCharacterData::CharacterInfo& info) {
    const auto parsed = Engine::ParseRichTextColor(info.charTextColor);
    if (!parsed) {
        Logger::LogError("Character page data of " + info.characterName + ": no colour in charTextColor \"" +
                         info.charTextColor + "\"");
        return Engine::Color::White();
    }
    return {parsed->r, parsed->g, parsed->b, parsed->a};
}

void CharacterHeader::Apply(HeaderWrap& header, Characters character, const GrimoireCharacterData::CharacterInfo* info,
                            const std::string& subtitleKey) {
    // Returning here leaves the header image as it was, but the subtitle is still set, in white,
    // so the screen keeps its title.
    if (!info) {
        Logger::LogError("No character page data for " + Runtime::EnumToString(character));
        header.SetSubtitle(subtitleKey, Engine::Color::White(), DataBase::Common);
        return;
    }
    header.SetHeaderImage(info->banner.GetInstance());
    header.SetSubtitle(subtitleKey, TextColor(*info), DataBase::Common);
}

} // namespace Talvorin
