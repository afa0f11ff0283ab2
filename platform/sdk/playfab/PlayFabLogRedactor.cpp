/*
 * Masks credentials in log texts in two ways: by value, for the strings AddSecret has remembered,
 * and by name, for the JSON members listed in kSecretMembers. Redact applies both to a copy of the
 * text, and the three log functions pass that copy on to the engine log. The remembered strings
 * live in one process-wide list, which the reset registration empties.
 */
#include "sdk/playfab/PlayFabLogRedactor.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>

namespace PlayFab {

namespace {

// Shorter texts would mask ordinary words; no credential the service hands out is this short.
constexpr std::size_t kMinSecretLength = 6;
constexpr std::size_t kMaxSecrets = 64;

constexpr std::array<std::string_view, 14> kSecretMembers{
    "SessionTicket", "EntityToken", "AndroidDeviceId", "ServerAuthCode", "AccessToken",     "IdentityToken", "AuthCode",
    "CustomId",      "DeviceId",    "Password",        "IdToken",        "X-Authorization", "X-EntityToken", "Ticket"};

std::deque<std::string>& Secrets() {
    static std::deque<std::string> secrets;
    return secrets;
}

const Engine::ResetRegistration kReset{"PlayFab.PlayFabLogRedactor", [] { Secrets().clear(); }};

// The search resumes behind the inserted mask, so the loop ends even if `what` occurs within the
// mask. AddSecret's minimum length keeps `what` from being empty.
void ReplaceAll(std::string& text, std::string_view what) {
    for (auto pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + PlayFabLogRedactor::kMask.size()))
        text.replace(pos, what.size(), PlayFabLogRedactor::kMask);
}

// Masks the string value after `"Name":` for every credential member, whatever its value.
void MaskSecretMembers(std::string& text) {
    for (auto name : kSecretMembers) {
        // With its quotes, "Ticket" does not match inside "SessionTicket".
        std::string quoted = "\"" + std::string(name) + "\"";
        for (auto pos = text.find(quoted); pos != std::string::npos; pos = text.find(quoted, pos + 1)) {
            auto cursor = pos + quoted.size();
            while (cursor < text.size() && std::isspace(static_cast<unsigned char>(text[cursor])))
                ++cursor;
            if (cursor >= text.size() || text[cursor] != ':')
                continue;
            ++cursor;
            while (cursor < text.size() && std::isspace(static_cast<unsigned char>(text[cursor])))
                ++cursor;
            if (cursor >= text.size() || text[cursor] != '"')
                continue;
            // A backslash skips the character after it, so the value "ab\"c" ends at its last
            // quote, not at the escaped one.
            auto end = cursor + 1;
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            // A text cut off right after a backslash pushes end past the size; the rest of the
            // text is then masked.
            end = std::min(end, text.size());
            text.replace(cursor + 1, end - cursor - 1, PlayFabLogRedactor::kMask);
        }
    }
}

} // namespace

void PlayFabLogRedactor::AddSecret(std::string_view secret) {
    if (secret.size() < kMinSecretLength)
        return;
    auto& secrets = Secrets();
    if (std::find(secrets.begin(), secrets.end(), secret) != secrets.end())
        return;
    secrets.emplace_back(secret);
    // A 65th secret drops the one added first; adding a known secret again does not renew its
    // place.
    if (secrets.size() > kMaxSecrets)
        secrets.pop_front();
}

bool PlayFabLogRedactor::IsSecretMember(std::string_view name) {
    return std::find(kSecretMembers.begin(), kSecretMembers.end(), name) != kSecretMembers.end();
}

std::string PlayFabLogRedactor::Redact(std::string_view text) {
    std::string result(text);
    // Longest first, so a secret that contains another is masked whole.
    std::vector<std::string_view> secrets(Secrets().begin(), Secrets().end());
    std::sort(secrets.begin(), secrets.end(), [](auto a, auto b) { return a.size() > b.size(); });
    for (auto secret : secrets)
        ReplaceAll(result, secret);
    // Runs after the known values and also covers credentials that were not given to AddSecret.
    MaskSecretMembers(result);
    return result;
}

void PlayFabLogRedactor::Log(std::string_view message) { Engine::Debug::Log(Redact(message)); }

void PlayFabLogRedactor::LogWarning(std::string_view message) { Engine::Debug::LogWarning(Redact(message)); }

void PlayFabLogRedactor::LogError(std::string_view message) { Engine::Debug::LogError(Redact(message)); }

} // namespace PlayFab
