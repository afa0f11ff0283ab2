#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Server {

// Tokens of the stand-in identity providers (Google, Facebook, Apple). The service stores only a
// token's digest with the subject it was issued for; a login or link learns the subject by
// redeeming the token.
class ProviderTokens {
public:
    // "google", "facebook" or "apple".
    static bool IsProvider(const std::string& kind);
    // The lifetime of a token of that provider, in milliseconds.
    static std::int64_t LifetimeMs(const std::string& kind);
    // Google's server auth codes are good for one exchange only.
    static bool SingleUse(const std::string& kind);

    std::string Issue(const std::string& kind, const std::string& subject, std::int64_t nowMs);
    // The subject, when `token` was issued by `kind` and is still good; a single-use token is spent.
    std::optional<std::string> Redeem(const std::string& kind, const std::string& token, std::int64_t nowMs);

private:
    struct Entry {
        std::string kind;
        std::string subject;
        std::int64_t expiresMs = 0;
    };
    void Purge(std::int64_t nowMs);

    std::mutex mMutex;
    std::map<std::string, Entry> mByDigest;
    std::int64_t mLastPurgeMs = 0;
};

} // namespace Server
