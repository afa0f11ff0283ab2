/*
 * Keeps the adapter in a function-local static, so simultaneous first calls create just one.
 */
#include "liveops/tracking/IosNative.h"

#include "liveops/tracking/IosAdapterFactory.h"

namespace Talvorin {

INativeIOsAdapter& IosNative::Adapter() {
    static const auto adapter = IosAdapterFactory::Create();
    return *adapter;
}

} // namespace Talvorin
