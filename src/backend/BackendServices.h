#pragma once
// The services the request layer reaches above itself (session and login, dialogs, scenes). Each starts with a least
// default until its owner installs the real one.

#include <memory>

namespace Talvorin {

class IBackendDialogs;

class BackendServices {
public:
    static IBackendDialogs& Dialogs();

    // None restores the default.
    static void SetDialogs(std::shared_ptr<IBackendDialogs> dialogs);
};

} // namespace Talvorin
