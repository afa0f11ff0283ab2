/*
 * Sends the backend calls as JSON POSTs and turns each answer into data or a PlayFabError. Post
 * settles the context, refuses calls that lack a session or an address, then hands the request to
 * a map that owns it while it is in flight. On completion the request leaves the map, ReadAnswer
 * judges the answer, a login stores its credentials, and one callback is told. Secrets from
 * request bodies and login answers are registered with the log redactor along the way.
 */
#include "sdk/playfab/PlayFabHttp.h"

#include "sdk/playfab/PlayFabAuthenticationContext.h"
#include "sdk/playfab/PlayFabLogRedactor.h"
#include "sdk/playfab/PlayFabSettings.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/HttpRequest.h"

#include <unordered_map>

namespace PlayFab {

namespace {

constexpr const char* kSdkHeader = "MireloSDK-1.0";

// Owns the requests in flight, keyed by their own address so that a completion can find its entry
// from the request it is given.
std::unordered_map<Engine::HttpRequest*, std::unique_ptr<Engine::HttpRequest>>& Requests() {
    static std::unordered_map<Engine::HttpRequest*, std::unique_ptr<Engine::HttpRequest>> requests;
    return requests;
}

// Destroying a request in flight cancels it without a callback.
const Engine::ResetRegistration kReset{"PlayFab.PlayFabHttp", [] { Requests().clear(); }};

// HttpCode stays 0 here; callers that did get an answer set it afterwards.
PlayFabError ClientError(std::string_view path, PlayFabErrorCode code, std::string message) {
    PlayFabError error;
    error.Error = code;
    error.ErrorName = std::string(PlayFabErrorCodeName(code));
    error.ErrorMessage = std::move(message);
    error.ApiEndpoint = std::string(path);
    return error;
}

// Name and message are fixed here rather than looked up, as the code is the client's own -1.
PlayFabError NotLoggedIn(std::string_view path) {
    PlayFabError error;
    error.Error = static_cast<PlayFabErrorCode>(kClientSideErrorCode);
    error.ErrorName = "NotLoggedIn";
    error.ErrorMessage = std::string(kNotLoggedInMessage);
    error.ApiEndpoint = std::string(path);
    return error;
}

// Walks objects and arrays to any depth and registers the strings held under secret member names.
// An object under such a name is not registered itself but searched in turn; other values end the
// walk.
void RememberSecrets(const nlohmann::json& value) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (member.is_string() && PlayFabLogRedactor::IsSecretMember(key))
                PlayFabLogRedactor::AddSecret(member.get_ref<const std::string&>());
            else
                RememberSecrets(member);
        }
    } else if (value.is_array()) {
        for (const auto& member : value)
            RememberSecrets(member);
    }
}

// An absent, null or non-string member gives an empty string, so an odd answer cannot throw a type
// error here.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// The session ticket sits at the top level of the data. The entity token is nested: the member
// "EntityToken" is an object that holds a string of the same name and an "Entity" with the id and
// type.
void StoreCredentials(PlayFabAuthenticationContext& context, const nlohmann::json& data) {
    context.PlayFabId = Text(data, "PlayFabId");
    context.ClientSessionTicket = Text(data, "SessionTicket");
    PlayFabLogRedactor::AddSecret(context.ClientSessionTicket);
    auto token = data.find("EntityToken");
    if (token != data.end() && token->is_object()) {
        context.EntityToken = Text(*token, "EntityToken");
        PlayFabLogRedactor::AddSecret(context.EntityToken);
        auto entity = token->find("Entity");
        if (entity != token->end() && entity->is_object()) {
            context.EntityId = Text(*entity, "Id");
            context.EntityType = Text(*entity, "Type");
        }
    }
}

PlayFabError EnvelopeError(std::string_view path, long httpCode, const nlohmann::json& answer) {
    PlayFabError error;
    error.ApiEndpoint = std::string(path);
    auto code = answer.find("code");
    // The envelope's own code wins over the transport's: HTTP 200 with "code": 400 is reported as
    // 400. Without an integer code the HTTP status is used.
    error.HttpCode = code != answer.end() && code->is_number_integer() ? code->get<std::int32_t>()
                                                                       : static_cast<std::int32_t>(httpCode);
    error.HttpStatus = Text(answer, "status");
    auto errorCode = answer.find("errorCode");
    error.Error = errorCode != answer.end() && errorCode->is_number_integer()
                      ? static_cast<PlayFabErrorCode>(errorCode->get<std::int32_t>())
                      : PlayFabErrorCode::Unknown;
    error.ErrorName = Text(answer, "error");
    error.ErrorMessage = Text(answer, "errorMessage");
    auto details = answer.find("errorDetails");
    if (details != answer.end() && details->is_object()) {
        for (const auto& [key, texts] : details->items()) {
            auto& list = error.ErrorDetails[key];
            // A detail may be a list or a single value, and non-strings are kept as JSON text:
            // ["bad", 5] becomes "bad" and "5".
            if (texts.is_array()) {
                for (const auto& text : texts)
                    list.push_back(text.is_string() ? text.get<std::string>() : text.dump());
            } else {
                list.push_back(texts.is_string() ? texts.get<std::string>() : texts.dump());
            }
        }
    }
    return error;
}

// Reads one finished request into data or an error.
bool ReadAnswer(const Engine::HttpRequest& request, std::string_view path, nlohmann::json& data, PlayFabError& error) {
    auto outcome = request.result();
    // A status of 0 without success also means that no answer came, whatever kind of failure was
    // reported.
    if (outcome == Engine::HttpResult::ConnectionError || outcome == Engine::HttpResult::DataProcessingError ||
        (request.responseCode() == 0 && outcome != Engine::HttpResult::Success)) {
        // The service was not reached: the same answer as an unavailable service, so the
        // callers wait and retry.
        error = ClientError(path, PlayFabErrorCode::ServiceUnavailable, "Connection error: " + request.error());
        return false;
    }
    long status = request.responseCode();
    auto answer = nlohmann::json::parse(request.text(), nullptr, false);
    // Covers answers from something other than the service, such as a proxy's HTML page: with
    // status 502 it becomes Unknown, with 200 JsonParseError.
    if (answer.is_discarded() || !answer.is_object()) {
        if (status >= 400) {
            // The HTTP code tells the callers whether a retry may help.
            error = ClientError(path, PlayFabErrorCode::Unknown,
                                "Unexpected answer with HTTP status " + std::to_string(status));
        } else {
            error = ClientError(path, PlayFabErrorCode::JsonParseError, "The answer is not a JSON object");
        }
        error.HttpCode = static_cast<std::int32_t>(status);
        return false;
    }
    auto code = answer.find("code");
    // An envelope without a code passes; one whose code is not the integer 200, the string "200"
    // included, does not.
    bool envelopeOk = code == answer.end() || (code->is_number_integer() && code->get<int>() == 200);
    // All three signs must agree, so an HTTP 200 that carries an errorCode is still an error.
    if (status != 200 || !envelopeOk || answer.contains("errorCode")) {
        error = EnvelopeError(path, status, answer);
        return false;
    }
    auto member = answer.find("data");
    // Missing or null data becomes an empty object, so the result's from_json is always given an
    // object.
    data = member != answer.end() && member->is_object() ? *member : nlohmann::json::object();
    return true;
}

} // namespace

PlayFabError PlayFabHttp::ParseError(std::string_view path, std::string_view what) {
    PlayFabLogRedactor::LogWarning("PlayFab: " + std::string(path) +
                                   " answer does not fit its result: " + std::string(what));
    auto error =
        ClientError(path, PlayFabErrorCode::JsonParseError, "The answer does not fit the result: " + std::string(what));
    // ReadAnswer lets only answers with HTTP status 200 through to the result parsing, so that is
    // the status to report.
    error.HttpCode = 200;
    return error;
}

std::size_t PlayFabHttp::InFlight() { return Requests().size(); }

void PlayFabHttp::Post(std::string_view path, AuthType auth, nlohmann::json body,
                       std::shared_ptr<PlayFabAuthenticationContext> context, bool isLogin, DataCallback onData,
                       ErrorCallback onError, const std::map<std::string, std::string>* extraHeaders) {
    // Runs the error callback inside Post, so a caller must be ready for it before Post returns.
    auto fail = [&](PlayFabError error) {
        if (onError)
            onError(error);
    };
    if (!context)
        context = PlayFabSettings::staticPlayer();
    // Checked after the fallback above, so a call without its own context is judged by the static
    // player's session. AuthType::None needs no session.
    if ((auth == AuthType::SessionTicket && !context->IsClientLoggedIn()) ||
        (auth == AuthType::EntityToken && !context->IsEntityLoggedIn())) {
        fail(NotLoggedIn(path));
        return;
    }
    auto url = PlayFabSettings::GetFullUrl(path);
    if (url.empty()) {
        fail(ClientError(path, PlayFabErrorCode::ConnectionError, "No backend address is set"));
        return;
    }
    if (!body.is_object())
        body = nlohmann::json::object();
    // A login gets the configured title id unless the body already names a non-empty one.
    if (isLogin && !PlayFabSettings::GetTitleId().empty()) {
        auto title = body.find("TitleId");
        if (title == body.end() || !title->is_string() || title->get_ref<const std::string&>().empty())
            body["TitleId"] = PlayFabSettings::GetTitleId();
    }
    // Registered before sending, so a credential from the body is known to the redactor if a
    // failure report quotes it.
    RememberSecrets(body);

    auto request = std::make_unique<Engine::HttpRequest>("POST", url);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("X-PlayFabSDK", kSdkHeader);
    if (auth == AuthType::SessionTicket)
        request->SetRequestHeader("X-Authorization", context->ClientSessionTicket);
    if (auth == AuthType::EntityToken)
        request->SetRequestHeader("X-EntityToken", context->EntityToken);
    if (extraHeaders)
        for (const auto& [name, value] : *extraHeaders)
            request->SetRequestHeader(name, value);
    request->SetBody(body.dump());
    // The completion runs after Post has returned, so it owns a copy of the path, which is only a
    // view here. Its shared context keeps the credentials' target alive even if the caller lets go
    // of it.
    request->SetCompletion([endpoint = std::string(path), context, isLogin, onData = std::move(onData),
                            onError = std::move(onError)](Engine::HttpRequest& finished) {
        // Leaving the map before the callbacks run means InFlight no longer counts this request,
        // and a reset from a callback cannot destroy it.
        auto node = Requests().extract(&finished); // keeps the request alive to the end of this call
        nlohmann::json data;
        PlayFabError error;
        if (!ReadAnswer(finished, endpoint, data, error)) {
            PlayFabLogRedactor::LogWarning("PlayFab call failed: " + error.GenerateErrorReport());
            if (onError)
                onError(error);
            return;
        }
        // Stored first, so that a call made from onData already finds the session.
        if (isLogin)
            StoreCredentials(*context, data);
        if (onData)
            onData(data);
    });
    auto* raw = request.get();
    // In the map before Send, because the completion looks the request up there; the raw pointer
    // was taken first, as the move empties the unique_ptr.
    Requests().emplace(raw, std::move(request));
    raw->Send();
}

} // namespace PlayFab
