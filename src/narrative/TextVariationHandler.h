#pragma once
// Text variations in lines and choices: "[a|b|c]" shows one element per showing. Without a
// prefix the elements come in turn and the last repeats; "&" cycles, "!" shows each once and
// then nothing, "~" picks at random. Sections nest. Showings are counted per text for the run.

#include <string>
#include <string_view>

namespace Tessel {

class TextVariationHandler {
public:
    static std::string SelectVariations(std::string_view text);
    // Forgets every count: the next showing of each text starts at its first element.
    static void ClearHistory();
};

} // namespace Tessel
