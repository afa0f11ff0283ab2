#pragma once
// The settings dialog's view of the backend session and its account flows.

#include "ui/ISettingsAccount.h"

namespace Talvorin {

class PlayFabSettingsAccount final : public ISettingsAccount {
public:
    // The backend segment whose players may unlink this device.
    static constexpr const char* kUnlinkDeviceSegment = "SEG_UNLINK_DEVICE";

    std::string PlayFabId() const override;
    bool IsLinked(SettingsLinkProvider provider) const override;
    bool UnlinkDeviceOffered() override;
    Engine::Task<bool> Unlink(SettingsLinkProvider provider) override;
    Engine::Task<SettingsLinkOutcome> Link(SettingsLinkProvider provider) override;
    Engine::Task<bool> UnlinkDevice() override;
    Engine::Task<bool> RestartAsNewGuest() override;
    Engine::Task<void> DeleteAccount() override;
    void RedeemCoupon(const std::string& code) override;
};

} // namespace Talvorin
