#pragma once
// Texts of the board game's pages and dialogs from the localization tables; the key itself
// while no localization is loaded (tests, a build without sheets).

#include <string>
#include <string_view>

namespace Talvorin {

class BoardGamePageText {
public:
    static std::string BoardGame(std::string_view key);
    static std::string Common(std::string_view key);
};

} // namespace Talvorin
