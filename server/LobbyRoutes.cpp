/*
 * Serves the two lobby endpoints from seeded answers. Both handlers call Record first and stop if
 * it hands back a refusal, so a request is stored before its content is judged. Authenticate then
 * checks for a player id, while List takes the next scripted answer, which moves the script on by
 * one.
 */
#include "server/LobbyRoutes.h"

#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/EventStore.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

namespace Server {
namespace {

constexpr const char* kLobbyBase = "/lobby/v5";
// Anyone may send here: a body larger than a lobby request ever is is refused before it is stored.
constexpr std::size_t kMaxBodyBytes = 16 * 1024;

} // namespace

void LobbyRoutes::Register(Routes& routes) {
    // The handlers capture `this`, so this object must outlive the routes.
    routes.Add("PUT", std::string(kLobbyBase) + "/authenticateWeb",
               [this](const ServiceRequest& http) { return Authenticate(http); });
    routes.Add("POST", std::string(kLobbyBase) + "/getMultiplayerLobbiesForStripWebV2",
               [this](const ServiceRequest& http) { return List(http); });
}

std::optional<ServiceReply> LobbyRoutes::Record(const ServiceRequest& http) {
    // A body of exactly 16384 bytes still passes; one byte more gets 413 and leaves no row.
    if (http.body.size() > kMaxBodyBytes)
        return ServiceReply::Json(413, nlohmann::json{{"Message", "request too large"}}.dump());
    if (!mContext.GetStore().Events().RecordLobbyRequest(http.path, http.body, mContext.NowMs()))
        return ClientApi::ErrorReply(ApiError::FromCode(ErrorCode::UnknownError, "The request could not be stored"));
    return std::nullopt;
}

ServiceReply LobbyRoutes::Authenticate(const ServiceRequest& http) {
    if (auto refused = Record(http))
        return std::move(*refused);
    // Parsing without exceptions turns broken JSON into a non-object, so it gets the same 400 as a
    // missing, empty or non-text playerId.
    const auto body = nlohmann::json::parse(http.body, nullptr, false);
    if (!body.is_object() || !body.contains("playerId") || !body["playerId"].is_string() ||
        body["playerId"].get_ref<const std::string&>().empty())
        return ServiceReply::Json(400, nlohmann::json{{"Message", "playerId missing"}}.dump());
    const auto message = mContext.GetStore().Events().LobbyAuthMessage();
    return ServiceReply::Json(200, nlohmann::json{{"Message", message.value_or("user exists")}}.dump());
}

ServiceReply LobbyRoutes::List(const ServiceRequest& http) {
    if (auto refused = Record(http))
        return std::move(*refused);
    const auto state = mContext.GetStore().Events().NextLobbyAnswer();
    // A scripted number answers with that HTTP status instead of a list.
    if (state) {
        // A seeded 503 gives an HTTP 503 reply, but 700 is outside the status range and goes out
        // as the body of a 200.
        const auto answer = nlohmann::json::parse(*state, nullptr, false);
        if (answer.is_number_integer() && answer.get<int>() >= 100 && answer.get<int>() <= 599)
            return ServiceReply::Json(answer.get<int>(), nlohmann::json{{"Message", "scripted status"}}.dump());
    }
    // Seeded text is sent unchanged. With no seed, or when the script position could not be saved,
    // the client gets an empty list.
    return ServiceReply::Json(200, state ? *state
                                         : nlohmann::json{{"lobbies", nlohmann::json::array()},
                                                          {"scheduledStreams", nlohmann::json::array()},
                                                          {"roomCap", 0}}
                                               .dump());
}

} // namespace Server
