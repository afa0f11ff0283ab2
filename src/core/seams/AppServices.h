#pragma once
// Where the layers above the core plug in what the bootstrap, the application manager and the
// title screen use of them. Each starts as a least default until the composition root installs
// the real one.
#include "foundation/Seam.h"

namespace Talvorin {

class IAppManagers;
class ILoginFlow;
class IStartupServices;

class AppServices {
public:
    static Seam<IAppManagers>& Managers();
    static Seam<IStartupServices>& Startup();
    static Seam<ILoginFlow>& Login();
};

} // namespace Talvorin
