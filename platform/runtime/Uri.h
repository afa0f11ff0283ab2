#pragma once

#include <string>
#include <string_view>

namespace Runtime {

// An absolute URI split into its RFC 3986 parts, plus the managed runtime's data escaping.
class Uri {
public:
    // Percent-encodes every byte of the UTF-8 text outside A-Z a-z 0-9 - _ . ~ (upper-case hex).
    // Invalid UTF-8 is encoded as U+FFFD.
    static std::string EscapeDataString(std::string_view text);
    // Decodes %XX runs that form valid UTF-8; anything else stays as written ("+" is not a space).
    static std::string UnescapeDataString(std::string_view text);

    // scheme ":" ["//" [userinfo "@"] host [":" port]] path ["?" query] ["#" fragment].
    // False for relative references, bad schemes, hosts or ports; http, https, ws, wss and ftp
    // need a host.
    static bool TryCreateAbsolute(std::string_view text, Uri& result);
    // The stricter test: also no white space and only characters RFC 3986 allows (or non-ASCII).
    static bool IsWellFormedAbsolute(std::string_view text);

    bool IsAbsoluteUri() const { return !mScheme.empty(); }
    const std::string& Scheme() const { return mScheme; } // lower case
    const std::string& UserInfo() const { return mUserInfo; }
    const std::string& Host() const { return mHost; } // lower case; IPv6 in brackets
    int Port() const { return mPort; }                // the scheme's default when absent, else -1
    bool IsDefaultPort() const { return mDefaultPort; }
    const std::string& AbsolutePath() const { return mPath; } // "/" for an empty path with a host
    const std::string& Query() const { return mQuery; }       // with its "?", or empty
    const std::string& Fragment() const { return mFragment; } // with its "#", or empty
    std::string PathAndQuery() const { return mPath + mQuery; }
    std::string Authority() const;
    std::string AbsoluteUri() const;
    std::string ToString() const { return AbsoluteUri(); }

private:
    std::string mScheme;
    std::string mUserInfo;
    std::string mHost;
    bool mHasAuthority = false;
    int mPort = -1;
    bool mDefaultPort = true;
    std::string mPath;
    std::string mQuery;
    std::string mFragment;
};

} // namespace Runtime
