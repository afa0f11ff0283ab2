/*
 * Reads one NAME=VALUE text at a time into SdkOptions and later passes the finished options to the
 * Firebase, games and ad services. Apply matches name and value together, so a pair it doesn't
 * list leaves the options untouched. Repeated calls fill the same options, and a later value for a
 * name replaces the earlier one.
 */
#include "SdkSwitch.h"

#include "sdk/firebase/FirebaseApp.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "sdk/games/GamesService.h"
#include "sdk/ironsource/IronSource.h"

namespace Talvorin {

std::string SdkSwitch::Apply(std::string_view text, SdkOptions& options) {
    // Only the first '=' splits the text, so "push-token=a=b" gives the token "a=b".
    const std::size_t eq = text.find('=');
    const std::string_view name = text.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
    const auto fault = [&] {
        return "--sdk takes NAME=VALUE (" + std::string(kHelp) + "), not '" + std::string(text) + "'";
    };
    if (eq == std::string_view::npos)
        return fault();
    if (name == "ads" &&
        (value == "reward" || value == "skip" || value == "fail" || value == "none" || value == "capped")) {
        options.ads = std::string(value);
    } else if (name == "firebase" && value == "off") {
        options.firebase = false;
    } else if (name == "games" && value == "fail") {
        options.gamesFail = true;
    } else if (name == "push-token" && !value.empty()) {
        options.pushToken = std::string(value);
    } else {
        return fault();
    }
    return {};
}

void SdkSwitch::Install(const SdkOptions& options) {
    Firebase::FirebaseApp::SetAvailable(options.firebase);
    Games::GamesService::SetFailing(options.gamesFail);
    IronSource::Agent::SetMode(options.ads);
    Firebase::FirebaseMessaging::SetToken(options.pushToken);
}

} // namespace Talvorin
