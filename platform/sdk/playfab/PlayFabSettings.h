#pragma once
// Where the backend client sends its calls and whose credentials it uses by default.

#include <memory>
#include <string>
#include <string_view>

namespace PlayFab {

class PlayFabAuthenticationContext;

class PlayFabSettings {
public:
    // The service's base address, e.g. "http://127.0.0.1:8080" (no trailing slash needed).
    // The application sets it from --backend or from the embedded service it started.
    static void SetBaseUrl(std::string url);
    static const std::string& GetBaseUrl();
    // The base address followed by the call's path; "" while no base address is set.
    static std::string GetFullUrl(std::string_view path);

    // Filled into login requests that name no title.
    static void SetTitleId(std::string titleId);
    static const std::string& GetTitleId();

    // The client's own credentials, shared by every static API call.
    static const std::shared_ptr<PlayFabAuthenticationContext>& staticPlayer();
};

} // namespace PlayFab
