#pragma once
// Keeps credentials out of the log: every text the backend client writes to the log passes
// through Redact, which masks the credentials the client has seen (session tickets, entity
// tokens, device ids, provider tokens) and the values of credential members in JSON texts.

#include <string>
#include <string_view>

namespace PlayFab {

class PlayFabLogRedactor {
public:
    static constexpr std::string_view kMask = "[redacted]";

    // Remembers a credential so that later log texts mask it.
    static void AddSecret(std::string_view secret);
    // Whether a JSON member of this name holds a credential.
    static bool IsSecretMember(std::string_view name);
    static std::string Redact(std::string_view text);

    // The engine log, after Redact.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

} // namespace PlayFab
