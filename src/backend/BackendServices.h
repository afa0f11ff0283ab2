#pragma once
// The services the request layer reaches above itself (dialogs). Each starts with a least default
// until the composition root installs the real one.

#include "foundation/Seam.h"

namespace Talvorin {

class IBackendDialogs;

class BackendServices {
public:
    static Seam<IBackendDialogs>& Dialogs();
};

} // namespace Talvorin
