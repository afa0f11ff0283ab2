#pragma once

#include "server/RequestReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Server {

// What a Client or Profile call needs to be let in.
enum class Auth { None, Session, Entity };

// One call as it arrived over HTTP.
struct ApiRequest {
    std::string api;  // "Client" or "Profile"
    std::string call; // e.g. "GetTime"
    std::string body;
    std::string sessionTicket; // X-Authorization
    std::string entityToken;   // X-EntityToken
    std::string baseUrl;       // how the caller reaches this server, for content addresses
};

// A call being handled: its body (wrong types and missing fields become InvalidParams through
// `in`), the authenticated player and the time of the call.
struct ApiCall {
    RequestReader in;
    const nlohmann::json& body;
    const ApiRequest& request;
    std::int64_t accountId = 0;
    std::int64_t nowMs = 0;
};

} // namespace Server
