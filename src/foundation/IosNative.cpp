/*
 * Keeps one adapter, made on first request; when the registered reset empties the slot, the next
 * request asks the factory again.
 */
#include "foundation/IosNative.h"

#include <memory>

#include "engine/core/ResetRegistry.h"
#include "foundation/IosAdapterFactory.h"

namespace Talvorin {
namespace {

std::unique_ptr<INativeIOsAdapter>& Slot() {
    static std::unique_ptr<INativeIOsAdapter> adapter;
    return adapter;
}

const Engine::ResetRegistration kReset{"Talvorin.IosNative", [] { Slot().reset(); }};

} // namespace

INativeIOsAdapter& IosNative::Adapter() {
    if (!Slot()) {
        Slot() = IosAdapterFactory::Create();
    }
    return *Slot();
}

// Only looks at the slot, so asking never creates an adapter.
bool IosNative::HasAdapter() { return Slot() != nullptr; }

} // namespace Talvorin
