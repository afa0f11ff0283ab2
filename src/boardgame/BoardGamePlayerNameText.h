#pragma once
// Fills the player's name into a board-game text ("{0}" in a postcard's message, a win
// message). The name is the player's own input: its tags are shown as written, and every
// other placeholder, or a "{0}" inside the name itself, stays literal.

#include <string>
#include <string_view>

namespace Talvorin {

class BoardGamePlayerNameText {
public:
    static std::string Fill(std::string_view format, std::string_view playerName);
};

} // namespace Talvorin
