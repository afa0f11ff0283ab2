#pragma once
// What every request and result of the backend client carries, and the JSON pass-through
// pair for the operations the game does not model.

#include <nlohmann/json.hpp>

#include <memory>

namespace PlayFab {

class PlayFabAuthenticationContext;

struct PlayFabRequestCommon {
    // The credentials to call with; none means the API's own (the client's, or the instance's).
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
};

struct PlayFabResultCommon {
    // The caller's custom data, handed back unchanged.
    void* CustomData = nullptr;
};

struct GenericPlayFabRequest : PlayFabRequestCommon {
    nlohmann::json Body = nlohmann::json::object();
};

struct GenericPlayFabResult : PlayFabResultCommon {
    nlohmann::json Data = nlohmann::json::object();
};

inline void to_json(nlohmann::json& j, const GenericPlayFabRequest& v) {
    j = v.Body.is_object() ? v.Body : nlohmann::json::object();
}

inline void from_json(const nlohmann::json& j, GenericPlayFabResult& v) { v.Data = j; }

} // namespace PlayFab
