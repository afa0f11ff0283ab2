#pragma once

#include <cstdint>

namespace Talvorin {

// Decoration of a green modal button.
enum class ButtonType : std::int32_t {
    Default = 0,  // label only
    CoinIcon = 1, // a coin price beside the label
    KeyIcon = 2,  // a key icon beside the label
};

} // namespace Talvorin
