/*
 * Get creates one seam on its first call and returns that same one afterwards, with NoDailiesAlert
 * as its default.
 */
#include "ui/DailiesAlert.h"

namespace Talvorin {

namespace {

class NoDailiesAlert final : public IDailiesAlert {
public:
    bool ShowDailiesDot() const override { return false; }
};

} // namespace

Seam<IDailiesAlert>& DailiesAlert::Get() {
    static auto& seam = Seam<IDailiesAlert>::Create<NoDailiesAlert>("Talvorin.DailiesAlert");
    return seam;
}

} // namespace Talvorin
