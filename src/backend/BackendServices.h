#pragma once
// The services the request layer reaches above itself (session and login, dialogs, scenes). Each starts with a least default until its owner installs the real one.

#include <memory>

namespace Talvorin {

class IBackendDialogs;
class IBackendScenes;
class IBackendSession;

class BackendServices {
public:
    static IBackendSession& Session();
    static IBackendDialogs& Dialogs();
    static IBackendScenes& Scenes();

    // None restores the default.
    static void SetSession(std::shared_ptr<IBackendSession> session);
    static void SetDialogs(std::shared_ptr<IBackendDialogs> dialogs);
    static void SetScenes(std::shared_ptr<IBackendScenes> scenes);
};

} // namespace Talvorin
