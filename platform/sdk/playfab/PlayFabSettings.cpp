/*
 * Holds the process-wide base address, title id and default player context that the static
 * accessors read and write. State() builds them on first use, and the reset registration blanks
 * them.
 */
#include "sdk/playfab/PlayFabSettings.h"

#include "sdk/playfab/PlayFabAuthenticationContext.h"

#include "engine/core/ResetRegistry.h"

namespace PlayFab {

namespace {

struct SettingsState {
    std::string baseUrl;
    std::string titleId;
    std::shared_ptr<PlayFabAuthenticationContext> staticPlayer = std::make_shared<PlayFabAuthenticationContext>();
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

const Engine::ResetRegistration kReset{"PlayFab.PlayFabSettings", [] {
                                           State().baseUrl.clear();
                                           State().titleId.clear();
                                           // The context is emptied rather than replaced, so code
                                           // holding the shared pointer keeps using the same
                                           // object.
                                           State().staticPlayer->ForgetAllCredentials();
                                       }};

} // namespace

void PlayFabSettings::SetBaseUrl(std::string url) {
    // Strips all trailing slashes, since GetFullUrl joins base and path without adding or checking
    // one; a path must bring its own leading slash.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    State().baseUrl = std::move(url);
}

const std::string& PlayFabSettings::GetBaseUrl() { return State().baseUrl; }

std::string PlayFabSettings::GetFullUrl(std::string_view path) {
    if (State().baseUrl.empty())
        return {};
    return State().baseUrl + std::string(path);
}

void PlayFabSettings::SetTitleId(std::string titleId) { State().titleId = std::move(titleId); }

const std::string& PlayFabSettings::GetTitleId() { return State().titleId; }

const std::shared_ptr<PlayFabAuthenticationContext>& PlayFabSettings::staticPlayer() { return State().staticPlayer; }

} // namespace PlayFab
