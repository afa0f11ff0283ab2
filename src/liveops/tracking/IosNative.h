#pragma once
// The one native bridge of the run, made when first used.

#include "liveops/tracking/INativeIOsAdapter.h"

namespace Talvorin {

class IosNative {
public:
    static INativeIOsAdapter& Adapter();
};

} // namespace Talvorin
