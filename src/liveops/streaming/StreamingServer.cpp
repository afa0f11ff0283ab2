/*
 * Builds the lobby server descriptions; both take the instance id from the current settings at
 * each call, so replaced settings take effect next time.
 */
#include "liveops/streaming/StreamingServer.h"

#include "liveops/settings/LiveOpsSettings.h"

namespace Talvorin {

StreamingServer StreamingServer::Live() {
    const auto& settings = LiveOpsSettings::Current();
    return {settings.lobbyBase, settings.lobbyServerId, "Live"};
}

StreamingServer StreamingServer::Staging() {
    return {"https://staging.lobby.invalid/lobby/v5", LiveOpsSettings::Current().lobbyServerId, "Staging"};
}

} // namespace Talvorin
