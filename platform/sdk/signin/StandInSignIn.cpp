/*
 * Decides who signs in and exchanges that choice for a token. SignIn takes a fixed choice for the
 * provider first, then asks the chooser, and otherwise cancels; a chosen subject is posted to the
 * address built by SignInUrl, and the answer must carry a token. Fixed choices and the chooser
 * share one process-wide Settings, so they apply to later sign-ins until replaced, cleared or
 * reset.
 */
#include "sdk/signin/StandInSignIn.h"

#include "sdk/playfab/PlayFabSettings.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/HttpRequest.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Providers {

namespace {

struct Settings {
    StandInSignIn::Chooser chooser;
    std::map<std::string, SignInChoice> fixed;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

const Engine::ResetRegistration kReset{"Providers.StandInSignIn", [] { Current() = Settings{}; }};

SignInOutcome Failed(std::string why) { return {SignInOutcome::Kind::Failed, {}, std::move(why)}; }

} // namespace

void StandInSignIn::SetChooser(Chooser chooser) { Current().chooser = std::move(chooser); }

void StandInSignIn::SetFixedChoice(const std::string& provider, SignInChoice choice) {
    Current().fixed[provider] = std::move(choice);
}

void StandInSignIn::ClearChoices() {
    Current().fixed.clear();
    Current().chooser = nullptr;
}

bool StandInSignIn::ParseChoice(const std::string& text) {
    // Only the first '=' splits, so "google=a=b" names the subject "a=b".
    const auto eq = text.find('=');
    if (eq == std::string::npos)
        return false;
    const std::string provider = text.substr(0, eq);
    const std::string who = text.substr(eq + 1);
    // Nothing is stored for an unknown provider, an empty name or one longer than 128 bytes.
    if ((provider != "google" && provider != "facebook" && provider != "apple") || who.empty() || who.size() > 128)
        return false;
    // These two words are reserved, so neither can be chosen as a subject through this text form.
    if (who == "cancel")
        SetFixedChoice(provider, SignInChoice::Cancelled());
    else if (who == "fail")
        SetFixedChoice(provider, SignInChoice::Failed());
    else
        SetFixedChoice(provider, SignInChoice::As(who));
    return true;
}

std::string StandInSignIn::SignInUrl(const std::string& provider) {
    std::string base = PlayFab::PlayFabSettings::GetBaseUrl();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base.empty() ? std::string() : base + "/provider/" + provider + "/sign-in";
}

Engine::Task<SignInOutcome> StandInSignIn::SignIn(std::string provider) {
    // Starts as Cancel, which stands when there is neither a fixed choice nor a chooser.
    SignInChoice choice;
    if (const auto it = Current().fixed.find(provider); it != Current().fixed.end()) {
        choice = it->second;
    } else if (Current().chooser) {
        auto asked = Current().chooser(provider);
        choice = co_await asked;
    }
    if (choice.kind == SignInChoice::Kind::Cancel)
        co_return SignInOutcome{};
    if (choice.kind == SignInChoice::Kind::Fail)
        co_return Failed("The sign-in failed");
    const std::string url = SignInUrl(provider);
    if (url.empty())
        co_return Failed("No provider to sign in at");
    // Held by the coroutine, so the request outlives the wait and its text can be read afterwards.
    auto request = std::make_shared<Engine::HttpRequest>("POST", url);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetBody(nlohmann::json{{"subject", choice.subject}}.dump());
    request->SetTimeout(30);
    auto sent = request->SendAsync();
    const Engine::HttpResult result = co_await sent;
    if (result != Engine::HttpResult::Success)
        co_return Failed("The provider could not be reached");
    // With exceptions off, malformed text gives a discarded value, which fails is_object() like
    // any other wrong answer.
    const auto answer = nlohmann::json::parse(request->text(), nullptr, false);
    if (!answer.is_object() || !answer.contains("token") || !answer["token"].is_string() ||
        answer["token"].get<std::string>().empty())
        co_return Failed("The provider's answer holds no token");
    co_return SignInOutcome{SignInOutcome::Kind::Token, answer["token"].get<std::string>(), {}};
}

} // namespace Providers
