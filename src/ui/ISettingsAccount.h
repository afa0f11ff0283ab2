#pragma once
// What the settings dialog asks of the accounts layer: who is logged in, which providers are
// linked, and the linking, unlinking, deletion and coupon flows (each with its own dialogs).

#include <string>

#include "engine/core/Task.h"

namespace Talvorin {

enum class SettingsLinkProvider { Google = 1, Facebook = 2 };

enum class SettingsLinkOutcome {
    Linked,
    SceneChanged, // the player switched to the other account; the title scene is loading
    Failed,
};

class ISettingsAccount {
public:
    virtual ~ISettingsAccount() = default;

    virtual std::string PlayFabId() const = 0;
    virtual bool IsLinked(SettingsLinkProvider provider) const = 0;
    // The player is in the segment that may unlink this device.
    virtual bool UnlinkDeviceOffered() = 0;

    // Each answers whether it took effect.
    virtual Engine::Task<bool> Unlink(SettingsLinkProvider provider) = 0;
    virtual Engine::Task<SettingsLinkOutcome> Link(SettingsLinkProvider provider) = 0;
    virtual Engine::Task<bool> UnlinkDevice() = 0;
    // After the device was unlinked: forget this device's account and start again as a new
    // guest on the title screen; true when the new guest linked this device.
    virtual Engine::Task<bool> RestartAsNewGuest() = 0;
    // The whole deletion sequence with its dialogs.
    virtual Engine::Task<void> DeleteAccount() = 0;
    virtual void RedeemCoupon(const std::string& code) = 0;
};

} // namespace Talvorin
