/*
 * Makes the device adapter through a replaceable creator, falling back to the null adapter when
 * the creator is unset or yields null.
 */
#include "foundation/IosAdapterFactory.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {
namespace {

// The function-local static is built on first call, so it does not depend on initialization order
// across source files.
IosAdapterFactory::Creator& CreatorSlot() {
    static IosAdapterFactory::Creator creator;
    return creator;
}

const Engine::ResetRegistration kReset{"Talvorin.IosAdapterFactory", [] { CreatorSlot() = nullptr; }};

} // namespace

std::unique_ptr<INativeIOsAdapter> IosAdapterFactory::Create() {
    if (CreatorSlot()) {
        if (auto adapter = CreatorSlot()()) {
            return adapter;
        }
    }
    return std::make_unique<NullNativeIOsAdapter>();
}

void IosAdapterFactory::SetCreator(Creator creator) { CreatorSlot() = std::move(creator); }

} // namespace Talvorin
