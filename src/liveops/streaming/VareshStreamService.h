#pragma once
// The live-stream lobby client: while the main menu is up it polls the lobby server with a
// growing pause (2, 4, 8, then 16 s) and publishes every list it gets.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/CancellationToken.h"
#include "engine/core/Subject.h"
#include "engine/core/Task.h"
#include "liveops/streaming/LobbyManager.h"
#include "liveops/streaming/StreamingServer.h"

namespace Talvorin {

class VareshStreamService {
public:
    static constexpr double IntervalMin = 2.0;
    static constexpr double IntervalMax = 16.0;
    static constexpr const char* kAppName = "mirelo";

    static void StartGetLobbiesInterval();
    static void StopGetLobbiesPeriodic();
    static bool IsGetLobbiesPeriodicStarted();

    static Engine::Task<LobbyManager> GetLobbies();
    static Engine::Task<LobbyManager> GetLobbies(StreamingServer server);
    static Engine::Task<void> DoAuth();
    static Engine::Task<void> DoAuth(StreamingServer server);

    static const LobbyManager& GetCurrentLobbyManager();
    static Engine::Observable<LobbyManager>& OnLobbyUpdated();

    static LobbyRequest MakeRequest(const StreamingServer& server);
    // "user created" or "user exists" in the answer's Message (member name in any case).
    static bool IsAuthSuccess(const std::string& answer);

private:
    static Engine::Task<void> GetLobbiesPeriodic(std::uint64_t loop, Engine::CancellationToken token);
};

// The server in use; a live build refuses to change it.
class VareshStreamingEnvironment {
public:
    static constexpr bool IS_LIVE = true;
    static bool IsLive() { return IS_LIVE; }
    static StreamingServer DefaultServer() { return StreamingServer::Live(); }
    static StreamingServer Current();
    static void OverrideServer(const StreamingServer& server);
    static void ResetServerToDefault();
};

} // namespace Talvorin
