#pragma once
// --boardgame-autoplay: from the first showing of the main menu, one tap a frame as a player
// would make them: the Dailies tab, the Amorvane button, Start, each wheel, a destination drawn
// from the seed, each dialog's green button (the name dialog takes a fixed name; the extra-turn
// offer is refused), no power-up and no purchase. When the game has ended it prints the result
// and quits with exit 0.

#include <cstdint>

namespace Talvorin {

class BoardGameAutoplay {
public:
    static constexpr const char* kPlayerName = "Ren";
    static void Arm(std::uint32_t seed);
    static void Disarm();
};

} // namespace Talvorin
