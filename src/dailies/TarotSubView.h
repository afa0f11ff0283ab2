#pragma once
// The child screens of the tarot screen group, by their place in it.

#include <cstdint>

namespace Talvorin {

enum class TarotSubView : std::int32_t {
    Interpretation = 0,
    CharacterSelect = 1,
    TarotMenu = 2,
    Shuffle = 3,
    Reading = 4
};

} // namespace Talvorin
