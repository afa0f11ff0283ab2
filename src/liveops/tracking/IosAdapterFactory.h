/*
 * Gives the caller sole ownership of a new adapter on each Create, here the do-nothing one.
 */
#pragma once

#include <memory>

#include "liveops/tracking/NullNativeIOsAdapter.h"

namespace Talvorin {

class IosAdapterFactory {
public:
    static constexpr bool IsIos = false;
    static std::unique_ptr<INativeIOsAdapter> Create() { return std::make_unique<NullNativeIOsAdapter>(); }
};

} // namespace Talvorin
