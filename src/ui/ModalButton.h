#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The result of every modal dialog: the button that closed it.
enum class ModalButton : std::int32_t {
    None = 0,
    PurpleButton0 = 1,
    GreenButton0 = 2,
    RedButton0 = 3,
    GreenButton1 = 4,
    AltCloseButton0 = 5,
};
RUNTIME_ENUM(ModalButton, None, PurpleButton0, GreenButton0, RedButton0, GreenButton1, AltCloseButton0)

} // namespace Talvorin
