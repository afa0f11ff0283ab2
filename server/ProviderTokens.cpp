/*
 * Issues random tokens for a provider's subject and later exchanges them for that subject. Issue
 * stores an entry under the token's SHA-256 digest, and Redeem hashes the presented token to find
 * it, so the plain token exists only with its holder. One mutex guards the map and the purge time.
 * Expired entries go when they are redeemed or when an Issue triggers a purge.
 */
#include "server/ProviderTokens.h"

#include "server/RandomToken.h"
#include "server/Sha256.h"

namespace Server {
namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::int64_t kPurgeIntervalMs = 10 * kMinuteMs;

} // namespace

bool ProviderTokens::IsProvider(const std::string& kind) {
    return kind == "google" || kind == "facebook" || kind == "apple";
}

std::int64_t ProviderTokens::LifetimeMs(const std::string& kind) {
    if (kind == "facebook")
        return 24 * 60 * kMinuteMs;
    return 10 * kMinuteMs;
}

bool ProviderTokens::SingleUse(const std::string& kind) { return kind == "google"; }

std::string ProviderTokens::Issue(const std::string& kind, const std::string& subject, std::int64_t nowMs) {
    const std::string token = RandomToken::Hex(32);
    std::lock_guard lock(mMutex);
    // Purge takes no lock of its own and relies on the one held here. std::mutex is not recursive,
    // so locking again inside it would be wrong.
    Purge(nowMs);
    mByDigest[Sha256::HexDigest(token)] = Entry{kind, subject, nowMs + LifetimeMs(kind)};
    return token;
}

std::optional<std::string> ProviderTokens::Redeem(const std::string& kind, const std::string& token,
                                                  std::int64_t nowMs) {
    if (token.empty())
        return std::nullopt;
    std::lock_guard lock(mMutex);
    const auto it = mByDigest.find(Sha256::HexDigest(token));
    // A token presented for the wrong provider is refused but kept, so it still works for its own.
    if (it == mByDigest.end() || it->second.kind != kind)
        return std::nullopt;
    // The expiry moment itself is too late: a google token issued at 0 is good at 599,999 ms and
    // refused at 600,000.
    if (it->second.expiresMs <= nowMs) {
        mByDigest.erase(it);
        return std::nullopt;
    }
    // Copied before the erase, which destroys the entry that `it` points to.
    std::string subject = it->second.subject;
    if (SingleUse(kind))
        mByDigest.erase(it);
    return subject;
}

void ProviderTokens::Purge(std::int64_t nowMs) {
    if (nowMs - mLastPurgeMs < kPurgeIntervalMs)
        return;
    mLastPurgeMs = nowMs;
    for (auto it = mByDigest.begin(); it != mByDigest.end();)
        it = it->second.expiresMs <= nowMs ? mByDigest.erase(it) : std::next(it);
}

} // namespace Server
