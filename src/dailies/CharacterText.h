#pragma once

#include <string>

#include "foundation/Fields.h"

namespace Talvorin {

// One line a tarot character says on the dialogue stage.
struct CharacterText {
    std::string text0, text1, text2;
    std::string expression; // empty: keep the portrait's expression
    bool isGendered = false;
    bool useDynamicText = false;
    std::string dText0, dText1, dText2;
    MIRELO_FIELDS(text0, text1, text2, expression, isGendered, useDynamicText, dText0, dText1, dText2)

    // The text said when the line is not gendered.
    const std::string& First() const { return useDynamicText ? dText0 : text0; }
    bool operator==(const CharacterText&) const = default;
};

} // namespace Talvorin
