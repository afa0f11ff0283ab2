#pragma once

#include "foundation/INativeIOsAdapter.h"

namespace Talvorin {

// Holder of the native device adapter, created on first use.
class IosNative {
public:
    static INativeIOsAdapter& Adapter();
    static bool HasAdapter();
};

} // namespace Talvorin
