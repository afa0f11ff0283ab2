/*
 * Holds the one seam through which settings code reaches the account layer, with a stand-by
 * implementation that answers every request with an empty, false or failed result, so callers need
 * no null check.
 */
#include "ui/SettingsAccount.h"

namespace Talvorin {

namespace {

class NoSettingsAccount final : public ISettingsAccount {
public:
    std::string PlayFabId() const override { return {}; }
    bool IsLinked(SettingsLinkProvider) const override { return false; }
    bool UnlinkDeviceOffered() override { return false; }
    Engine::Task<bool> Unlink(SettingsLinkProvider) override { co_return false; }
    // Failed, unlike SceneChanged, leaves the settings dialog open.
    Engine::Task<SettingsLinkOutcome> Link(SettingsLinkProvider) override { co_return SettingsLinkOutcome::Failed; }
    Engine::Task<bool> UnlinkDevice() override { co_return false; }
    Engine::Task<bool> RestartAsNewGuest() override { co_return false; }
    Engine::Task<void> DeleteAccount() override { co_return; }
    void RedeemCoupon(const std::string&) override {}
};

} // namespace

// The static reference is bound on the first call, so later calls return the same seam.
Seam<ISettingsAccount>& SettingsAccount::Get() {
    static auto& seam = Seam<ISettingsAccount>::Create<NoSettingsAccount>("Talvorin.SettingsAccount");
    return seam;
}

} // namespace Talvorin
