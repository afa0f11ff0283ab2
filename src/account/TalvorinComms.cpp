/*
 * Reads device ids from SharedDeviceIdStore under several app ids, but writes only under this
 * app's own id.
 */
#include "account/TalvorinComms.h"

#include "account/SharedDeviceIdStore.h"

namespace Talvorin {

std::string TalvorinComms::GetOurSharedDeviceID() { return SharedDeviceIdStore::Read(TLAppID); }

void TalvorinComms::ShareOurDeviceID(const std::string& deviceID) { SharedDeviceIdStore::Write(TLAppID, deviceID); }

void TalvorinComms::ClearSharedDeviceID() { SharedDeviceIdStore::Write(TLAppID, ""); }

std::string TalvorinComms::GetSharedDeviceID() {
    // This app's own id is returned only when neither of the two apps before it has one.
    for (const auto appId : kAppIds) {
        std::string id = SharedDeviceIdStore::Read(appId);
        if (!id.empty())
            return id;
    }
    return {};
}

} // namespace Talvorin
