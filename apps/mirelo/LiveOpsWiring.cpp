#include "LiveOpsWiring.h"

#include "core/seams/AppServices.h"
#include "liveops/LiveOpsStartupServices.h"

#include <memory>

namespace Talvorin {

void LiveOpsWiring::Install() {
    // PENDING(accounts): the server timer and the backend routine host stay the null forms here.
    AppServices::Startup().Set(std::make_shared<LiveOpsStartupServices>());
}

} // namespace Talvorin
