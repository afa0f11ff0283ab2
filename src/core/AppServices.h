#pragma once
// Where the layers above the core plug in what the bootstrap, the application manager and the
// title screen use of them. Each starts as a least default until its owner installs the real one.
#include <memory>

namespace Talvorin {

class IAppManagers;
class ILoginFlow;
class IStartupServices;

class AppServices {
public:
    static IAppManagers& Managers();
    static IStartupServices& Startup();
    static ILoginFlow& Login();
    // None restores the default.
    static void SetManagers(std::shared_ptr<IAppManagers> managers);
    static void SetStartup(std::shared_ptr<IStartupServices> startup);
    static void SetLogin(std::shared_ptr<ILoginFlow> login);
};

} // namespace Talvorin
