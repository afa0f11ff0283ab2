#pragma once
// The banner header of a character's book and memories screens: the character's banner art
// over a subtitle in the character's text colour.

#include <string>

#include "engine/core/Color.h"
#include "story/GrimoireCharacterData.h"

namespace Talvorin {

class HeaderWrap;

class CharacterHeader {
public:
    // Without page data for the character the header keeps its template look (logged).
    static void Apply(HeaderWrap& header, Characters character, const GrimoireCharacterData::CharacterInfo* info,
                      const std::string& subtitleKey);
    // The character's text colour; white (logged) when the data holds no colour.
    static Engine::Color TextColor(const GrimoireCharacterData::CharacterInfo& info);
};

} // namespace Talvorin
