/*
 * Keeps the one seam for push registration, created on first use with a default that has nothing
 * pending and ignores the switch.
 */
#include "ui/PushRegistration.h"

namespace Talvorin {

namespace {

class NoPushRegistration final : public IPushRegistration {
public:
    bool RegisterPending() const override { return false; }
    void EnableNotifications(bool) override {}
};

} // namespace

Seam<IPushRegistration>& PushRegistration::Get() {
    static auto& seam = Seam<IPushRegistration>::Create<NoPushRegistration>("Talvorin.PushRegistration");
    return seam;
}

} // namespace Talvorin
