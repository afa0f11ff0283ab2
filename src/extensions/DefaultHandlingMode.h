/*
 * Chooses whether to store, as a fixed 32-bit value; a zero-initialised mode means DoNotStore.
 */
#pragma once

#include <cstdint>

namespace Jyr::Plugins {

enum class DefaultHandlingMode : std::int32_t { DoNotStore = 0, Store = 1 };

} // namespace Jyr::Plugins
