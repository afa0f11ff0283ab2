#pragma once
// The lobby server's records: the request body and the lists of live and announced streams.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/DateTime.h"

namespace Talvorin {

struct LobbyRequest {
    std::string playerId;
    std::string serverId;
    std::int64_t build = 0;
    std::string appName = "mirelo";

    // {"playerId":..,"serverId":..,"build":..,"appName":..}, members in that order.
    std::string ToJson() const;
};

struct Lobby {
    std::int64_t sessionId = 0;
    bool started = false;
    std::string startDate;
    std::int64_t build = 0;
    std::int64_t story_id = 0;
    std::string username;
    std::string avatar_url;
    std::string player_id;
    std::optional<Runtime::DateTime> dtDateStart;
};

struct ScheduledStream {
    std::int64_t eventId = 0;
    std::string startDate;
    std::string event_title;
    std::int64_t story_id = 0;
    std::int64_t pinned = 0;
    std::string app_id;
    std::string username;
    std::string avatar_url;
    std::string player_id;
    std::int64_t subscription_count = 0;
    std::optional<Runtime::DateTime> dtDateStart;
};

struct LobbyManager {
    std::vector<Lobby> lobbies;
    std::vector<ScheduledStream> scheduledStreams;
    std::int64_t roomCap = 0;

    bool IsActiveStreamExist() const { return !lobbies.empty(); }
    bool IsScheduledStreamExist() const { return !scheduledStreams.empty(); }
    const Lobby* GetActiveStream() const { return lobbies.empty() ? nullptr : &lobbies.front(); }
    const ScheduledStream* GetScheduledStream() const {
        return scheduledStreams.empty() ? nullptr : &scheduledStreams.front();
    }

    // None when the text is no JSON object or a member has the wrong kind; missing members
    // keep their defaults. A start date that does not parse is logged and left without a date.
    static std::optional<LobbyManager> Parse(const std::string& text);
};

} // namespace Talvorin
