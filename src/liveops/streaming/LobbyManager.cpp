/*
 * Writes the lobby request body and reads the server's answer into lists of live and scheduled
 * streams. Parse is all or nothing: it builds a local list member by member through Read and
 * returns it only if the entries all fit. Unreadable start dates are the exception, as they go
 * through StartOf and cost an entry only its date.
 */
#include "liveops/streaming/LobbyManager.h"

#include <nlohmann/json.hpp>

#include "foundation/Logger.h"

namespace Talvorin {
namespace {

using Json = nlohmann::json;

template <class T>
void Read(const Json& object, const char* name, T& out) {
    const auto it = object.find(name);
    // Absent and null are treated alike and leave the default; a value that cannot be converted
    // throws, which Parse turns into no list.
    if (it == object.end() || it->is_null())
        return;
    out = it->get<T>();
}

std::optional<Runtime::DateTime> StartOf(const std::string& text) {
    Runtime::DateTime value;
    // The original text stays in startDate, so an entry without a parsed date still carries what
    // the server sent.
    if (Runtime::DateTime::TryParse(text, value, Runtime::DateTimeStyles::RoundtripKind))
        return value;
    Logger::LogWarning("Error parsing date string: " + text);
    return std::nullopt;
}

} // namespace

std::string LobbyRequest::ToJson() const {
    // The ordered type keeps insertion order; the plain one would sort the members by name.
    nlohmann::ordered_json body;
    body["playerId"] = playerId;
    body["serverId"] = serverId;
    body["build"] = build;
    body["appName"] = appName;
    // Invalid UTF-8 in a member is replaced rather than making dump throw.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<LobbyManager> LobbyManager::Parse(const std::string& text) {
    // Malformed text gives a discarded value instead of an exception, and that is not an object
    // either.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object())
        return std::nullopt;
    try {
        LobbyManager list;
        Read(root, "roomCap", list.roomCap);
        // A missing list is replaced by an empty array, so the loop does nothing and parsing goes
        // on.
        for (const auto& item : root.value("lobbies", Json::array())) {
            // One entry of the wrong kind rejects the whole answer, including the entries already
            // read.
            if (!item.is_object())
                return std::nullopt;
            Lobby lobby;
            Read(item, "sessionId", lobby.sessionId);
            Read(item, "started", lobby.started);
            Read(item, "startDate", lobby.startDate);
            Read(item, "build", lobby.build);
            Read(item, "story_id", lobby.story_id);
            Read(item, "username", lobby.username);
            Read(item, "avatar_url", lobby.avatar_url);
            Read(item, "player_id", lobby.player_id);
            lobby.dtDateStart = StartOf(lobby.startDate);
            list.lobbies.push_back(std::move(lobby));
        }
        for (const auto& item : root.value("scheduledStreams", Json::array())) {
            if (!item.is_object())
                return std::nullopt;
            ScheduledStream stream;
            Read(item, "eventId", stream.eventId);
            Read(item, "startDate", stream.startDate);
            Read(item, "event_title", stream.event_title);
            Read(item, "story_id", stream.story_id);
            Read(item, "pinned", stream.pinned);
            Read(item, "app_id", stream.app_id);
            Read(item, "username", stream.username);
            Read(item, "avatar_url", stream.avatar_url);
            Read(item, "player_id", stream.player_id);
            Read(item, "subscription_count", stream.subscription_count);
            stream.dtDateStart = StartOf(stream.startDate);
            list.scheduledStreams.push_back(std::move(stream));
        }
        return list;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

} // namespace Talvorin
