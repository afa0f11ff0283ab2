#pragma once

#include <functional>
#include <memory>

#include "foundation/INativeIOsAdapter.h"

namespace Talvorin {

class IosAdapterFactory {
public:
    // This platform has no native device log, so the null adapter.
    static std::unique_ptr<INativeIOsAdapter> Create();

    // Lets a test or another platform supply the adapter; empty restores the default.
    using Creator = std::function<std::unique_ptr<INativeIOsAdapter>()>;
    static void SetCreator(Creator creator);
};

} // namespace Talvorin
