/*
 * Signs in to the lobby server, fetches its stream lists and publishes each result, once on
 * request or repeatedly in a background loop. GetLobbies is the centre: it signs in through
 * DoAuth, posts the request, stores the list and notifies the subscribers. The loop calls it with
 * growing pauses and is controlled by a loop number and a cancellation token in the shared state.
 * VareshStreamingEnvironment supplies the server, asked again at each fetch.
 */
#include "liveops/streaming/VareshStreamService.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Tasks.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/HttpRequestExtensions.h"
#include "foundation/Logger.h"
#include "runtime/TimeSpan.h"

namespace Talvorin {
namespace {

struct ServiceState {
    // The running loop's number; 0 when none runs. A loop that ends clears it only while it is
    // still the current one, so a restart before the old loop saw its cancellation stands.
    std::uint64_t runningLoop = 0;
    // Not cleared by a reset, so numbers are not reused and a loop from before the reset cannot
    // take itself for the current one.
    std::uint64_t lastLoop = 0;
    std::unique_ptr<Engine::CancellationTokenSource> cancellation;
    std::optional<StreamingServer> mostRecentlyAuthorizedServer;
    LobbyManager lobbyManager;
    std::unique_ptr<Engine::Subject<LobbyManager>> onLobbyUpdated = std::make_unique<Engine::Subject<LobbyManager>>();
};

ServiceState& State() {
    static ServiceState* state = [] {
        auto* s = new ServiceState();
        Engine::ResetRegistry::Register("Talvorin.VareshStreamService", [s] {
            // A loop still waiting finds its number gone at its next check and ends.
            s->runningLoop = 0;
            s->cancellation.reset();
            s->mostRecentlyAuthorizedServer.reset();
            s->lobbyManager = LobbyManager();
            s->onLobbyUpdated = std::make_unique<Engine::Subject<LobbyManager>>();
        });
        return s;
    }();
    return *state;
}

std::optional<StreamingServer>& OverriddenServer() {
    // Not part of the reset above; an override lasts until ResetServerToDefault.
    static std::optional<StreamingServer> server;
    return server;
}

std::int64_t BuildNumber() {
    auto* app = ApplicationManager::Instance();
    const auto version = app ? app->AppVersion() : nullptr;
    if (!version)
        return 0;
    std::int64_t build = 0;
    const auto& text = version->build;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), build);
    // The whole text must be a number that fits: "120" gives 120, while "120b", an empty text or
    // an overflow gives 0.
    return ec == std::errc() && end == text.data() + text.size() ? build : 0;
}

} // namespace

LobbyRequest VareshStreamService::MakeRequest(const StreamingServer& server) {
    LobbyRequest request;
    request.playerId = Engine::PlayerPrefs::GetString(PlayerPrefConst::PREF_ANALYTICS_DEVICE_ID);
    request.serverId = server.Id;
    request.build = BuildNumber();
    request.appName = kAppName;
    return request;
}

bool VareshStreamService::IsAuthSuccess(const std::string& answer) {
    const auto root = nlohmann::json::parse(answer, nullptr, false);
    if (!root.is_object())
        return false;
    for (const auto& [key, value] : root.items()) {
        std::string lower = key;
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The member name is matched in any letter case, but the phrases are case-sensitive. The
        // first matching string member decides; one that is not a string is passed over.
        if (lower == "message" && value.is_string()) {
            const auto& message = value.get_ref<const std::string&>();
            return message.find("user created") != std::string::npos ||
                   message.find("user exists") != std::string::npos;
        }
    }
    return false;
}

Engine::Task<void> VareshStreamService::DoAuth() { return DoAuth(VareshStreamingEnvironment::Current()); }

Engine::Task<void> VareshStreamService::DoAuth(StreamingServer server) {
    // Only the last server that accepted is remembered, so going from one server to another and
    // back signs in again. A failed sign-in stores nothing and is tried again at the next fetch.
    if (State().mostRecentlyAuthorizedServer == server)
        co_return;
    const auto answer =
        co_await HttpRequestExtensions::PutJson(server.Url + "/authenticateWeb", MakeRequest(server).ToJson());
    if (answer && IsAuthSuccess(*answer))
        State().mostRecentlyAuthorizedServer = server;
}

Engine::Task<LobbyManager> VareshStreamService::GetLobbies() {
    return GetLobbies(VareshStreamingEnvironment::Current());
}

Engine::Task<LobbyManager> VareshStreamService::GetLobbies(StreamingServer server) {
    try {
        co_await DoAuth(server);
    } catch (const std::exception& e) {
        // The sign-in never stops the fetch.
        Logger::LogError(std::string("Varesh lobby sign-in failed: ") + e.what());
    }
    std::optional<LobbyManager> list;
    try {
        const auto answer = co_await HttpRequestExtensions::PostJson(server.Url + "/getMultiplayerLobbiesForStripWebV2",
                                                                     MakeRequest(server).ToJson());
        if (answer)
            list = LobbyManager::Parse(*answer);
    } catch (const std::exception&) {
        list.reset();
    }
    // A failed request, an exception and an unreadable answer all become an empty list, which is
    // published like a real one; LiveStreamStatus then sees no active stream.
    if (!list) {
        Logger::LogError("Error getting varesh multiplayer lobbies");
        list = LobbyManager();
    }
    auto& state = State();
    state.lobbyManager = *list;
    // Subscribers get a separate copy, so one that causes the stored list to change does not alter
    // what is being delivered.
    const LobbyManager published = state.lobbyManager;
    state.onLobbyUpdated->OnNext(published);
    co_return *list;
}

void VareshStreamService::StartGetLobbiesInterval() {
    auto& state = State();
    // A running loop is left alone unless it was already cancelled; then a new one starts without
    // waiting for the old one to finish.
    if (state.runningLoop != 0 && state.cancellation && !state.cancellation->IsCancellationRequested())
        return;
    state.cancellation = std::make_unique<Engine::CancellationTokenSource>();
    // Incrementing first makes the first loop number 1 and keeps 0 free for "none".
    const std::uint64_t loop = ++state.lastLoop;
    state.runningLoop = loop;
    Engine::Forget(GetLobbiesPeriodic(loop, state.cancellation->Token()));
}

void VareshStreamService::StopGetLobbiesPeriodic() {
    auto& state = State();
    // This only asks the loop to end. Its number stays until the coroutine finishes, so
    // IsGetLobbiesPeriodicStarted can still answer true right after a stop.
    if (state.runningLoop != 0 && state.cancellation)
        state.cancellation->Cancel();
}

bool VareshStreamService::IsGetLobbiesPeriodicStarted() { return State().runningLoop != 0; }

Engine::Task<void> VareshStreamService::GetLobbiesPeriodic(std::uint64_t loop, Engine::CancellationToken token) {
    double pause = IntervalMin;
    try {
        // The number check ends a loop that was replaced or reset, the token one that was stopped.
        // The first fetch happens at once, before the first pause.
        while (State().runningLoop == loop && !token.IsCancellationRequested()) {
            co_await GetLobbies();
            if (token.IsCancellationRequested())
                break;
            co_await Engine::Delay(Runtime::TimeSpan::FromSeconds(pause), token);
            // The pause doubles after each wait until it is at least IntervalMax: starting from 10
            // it runs 10, 20, 40. A restarted loop begins at IntervalMin again.
            if (pause < IntervalMax)
                pause *= 2;
        }
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Varesh lobby polling stopped: ") + e.what());
    }
    // A newer loop may have taken over by now, and clearing its number would end it.
    if (State().runningLoop == loop)
        State().runningLoop = 0;
}

const LobbyManager& VareshStreamService::GetCurrentLobbyManager() { return State().lobbyManager; }

Engine::Observable<LobbyManager>& VareshStreamService::OnLobbyUpdated() { return *State().onLobbyUpdated; }

// Because GetLobbies asks here each time, an override reaches a running loop at its next fetch,
// and DoAuth signs in there since the server differs.
StreamingServer VareshStreamingEnvironment::Current() { return OverriddenServer().value_or(DefaultServer()); }

void VareshStreamingEnvironment::OverrideServer(const StreamingServer& server) {
    // On a live build the request is logged and dropped, leaving the server in use as it was.
    if (IsLive()) {
        Logger::LogError("Attempted to override server on live build. This is not allowed.");
        return;
    }
    OverriddenServer() = server;
}

void VareshStreamingEnvironment::ResetServerToDefault() { OverriddenServer().reset(); }

} // namespace Talvorin
