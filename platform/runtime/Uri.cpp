/*
 * Parses absolute URIs into parts, rebuilds their text, and encodes or decodes percent escapes.
 * Parsing lower-cases the scheme and host and resolves dot segments after an authority, but keeps
 * path, query and fragment otherwise unescaped; the escaping happens when AbsoluteUri writes them
 * out. The well-formedness test first runs the same parser and then looks at the original
 * characters, since the parser accepts text that would still need escaping.
 */
#include "runtime/Uri.h"

#include "runtime/Ascii.h"
#include "runtime/Utf16.h"

#include <utf8.h>

namespace Runtime {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsUnreserved(char c) { return IsAlpha(c) || Ascii::IsDigit(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

bool IsSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// The length test comes first so that both digit positions exist before they are read.
bool IsEscape(std::string_view s, std::size_t i) {
    return i + 2 < s.size() && s[i] == '%' && Ascii::HexValue(s[i + 1]) >= 0 && Ascii::HexValue(s[i + 2]) >= 0;
}

// The comparison is exact, so the scheme must already be lower case. An unknown scheme gives -1,
// which Authority treats as no port.
int DefaultPort(std::string_view scheme) {
    struct Entry {
        std::string_view scheme;
        int port;
    };
    static constexpr Entry kPorts[] = {
        {"http", 80},  {"https", 443}, {"ws", 80},    {"wss", 443},   {"ftp", 21},      {"gopher", 70},
        {"nntp", 119}, {"telnet", 23}, {"ldap", 389}, {"mailto", 25}, {"net.tcp", 808},
    };
    for (const auto& entry : kPorts) {
        if (entry.scheme == scheme) {
            return entry.port;
        }
    }
    return -1;
}

// For these schemes the parser demands "//" and a non-empty host, and treats backslashes in the
// path as slashes.
bool NeedsHost(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp";
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = Ascii::ToLower(c);
    }
    return out;
}

bool ValidHost(std::string_view host) {
    if (!host.empty() && host.front() == '[') {
        // The shortest accepted literal is "[::]", four characters. Only the character set and the
        // presence of a colon are checked, not the address grammar.
        if (host.size() < 4 || host.back() != ']') {
            return false;
        }
        for (char c : host.substr(1, host.size() - 2)) {
            if (Ascii::HexValue(c) < 0 && c != ':' && c != '.') {
                return false;
            }
        }
        return host.find(':') != std::string_view::npos;
    }
    // An empty host passes here; the caller decides by scheme whether that is allowed. Bytes from
    // 0x80 up are accepted as they are.
    for (std::size_t i = 0; i < host.size(); ++i) {
        char c = host[i];
        if (IsEscape(host, i)) {
            i += 2;
        } else if (!IsUnreserved(c) && !IsSubDelim(c) && static_cast<unsigned char>(c) < 0x80) {
            return false;
        }
    }
    return true;
}

// RFC 3986 remove_dot_segments.
std::string RemoveDotSegments(std::string_view path) {
    std::string out;
    while (!path.empty()) {
        if (path.starts_with("../")) {
            path.remove_prefix(3);
        } else if (path.starts_with("./")) {
            path.remove_prefix(2);
        } else if (path.starts_with("/./")) {
            path.remove_prefix(2);
        } else if (path == "/.") {
            path = "/";
        } else if (path.starts_with("/../") || path == "/..") {
            // Keeps the slash that begins the next segment and drops the last segment already
            // written. For "/a/b/../c" the output goes from "/a/b" to "/a" and then "/a/c"; at the
            // root there is nothing to drop.
            path = path.size() == 3 ? std::string_view("/") : path.substr(3);
            std::size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (path == "." || path == "..") {
            path = {};
        } else {
            // Searching from index 1 makes a leading slash travel together with its segment.
            std::size_t next = path.find('/', 1);
            out += path.substr(0, next);
            path = next == std::string_view::npos ? std::string_view() : path.substr(next);
        }
    }
    return out;
}

// Percent-encodes what may not stand in a URI's path, query or fragment.
std::string EscapeComponent(std::string_view s, bool allowHash) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        // An existing valid escape is kept, so it isn't encoded twice: "a%20b c" becomes
        // "a%20b%20c", while a lone percent sign becomes "%25".
        bool allowed = IsUnreserved(static_cast<char>(c)) || IsSubDelim(static_cast<char>(c)) || c == ':' || c == '@' ||
                       c == '/' || c == '?' || (c == '#' && allowHash) || IsEscape(s, i);
        if (allowed) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Checks without changing anything. '#' is not accepted, so callers must split the fragment off
// first.
bool AllowedCharacters(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            if (!IsEscape(s, i)) {
                return false;
            }
            i += 2;
        } else if (c < 0x80 && !IsUnreserved(static_cast<char>(c)) && !IsSubDelim(static_cast<char>(c)) && c != ':' &&
                   c != '@' && c != '/' && c != '?') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string Uri::EscapeDataString(std::string_view text) {
    std::string clean = Utf16::Sanitize(text);
    std::string out;
    out.reserve(clean.size());
    for (char ch : clean) {
        // Works byte by byte, so a two-byte character gives two escapes. The percent sign is
        // encoded too, so applying this twice turns a space into "%2520".
        if (IsUnreserved(ch)) {
            out += ch;
        } else {
            auto c = static_cast<unsigned char>(ch);
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string Uri::UnescapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsEscape(text, i)) {
            out += text[i++];
            continue;
        }
        // Gather the whole run of escapes, then keep only its valid UTF-8 sequences decoded.
        std::string bytes;
        // Each decoded byte stands for three characters of the text, so byte k came from position
        // start + k * 3.
        std::size_t start = i;
        while (IsEscape(text, i)) {
            bytes += static_cast<char>(Ascii::HexValue(text[i + 1]) * 16 + Ascii::HexValue(text[i + 2]));
            i += 3;
        }
        for (std::size_t k = 0; k < bytes.size();) {
            auto lead = static_cast<unsigned char>(bytes[k]);
            // The lead byte gives the sequence length; zero marks a byte that cannot start one.
            // The full sequence is validated next.
            std::size_t length = lead < 0x80                    ? 1
                                 : lead >= 0xC2 && lead <= 0xDF ? 2
                                 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                : 0;
            // The size test precedes the iterators, which would otherwise run past the end.
            // "%C3%28" gives "%C3(": the first byte lacks its continuation and stays escaped, the
            // second decodes alone.
            if (length != 0 && k + length <= bytes.size() &&
                utf8::is_valid(bytes.begin() + static_cast<std::ptrdiff_t>(k),
                               bytes.begin() + static_cast<std::ptrdiff_t>(k + length))) {
                out.append(bytes, k, length);
                k += length;
            } else {
                // An undecodable byte keeps its escape; decoding resumes at the next one.
                out += text.substr(start + k * 3, 3);
                ++k;
            }
        }
    }
    return out;
}

bool Uri::TryCreateAbsolute(std::string_view text, Uri& result) {
    std::string_view s = Ascii::Trim(text);
    std::size_t colon = s.find(':');
    // Requiring two characters before the colon keeps a drive path such as "C:\dir" from being
    // read as a URI, and ensures that s[0] exists.
    if (colon == std::string_view::npos || colon < 2 || !IsAlpha(s[0])) {
        return false;
    }
    for (char c : s.substr(0, colon)) {
        if (!IsAlpha(c) && !Ascii::IsDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    // Built in a local object so that result stays unchanged when a later step fails.
    Uri uri;
    uri.mScheme = Lower(s.substr(0, colon));
    std::string_view rest = s.substr(colon + 1);

    // The fragment is cut off before the query because a '?' after the '#' belongs to the
    // fragment. Both parts keep their leading mark.
    std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        uri.mFragment = std::string(rest.substr(hash));
        rest = rest.substr(0, hash);
    }
    std::size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        uri.mQuery = std::string(rest.substr(question));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        uri.mHasAuthority = true;
        rest.remove_prefix(2);
        std::size_t pathStart = rest.find_first_of("/\\");
        std::string_view authority = rest.substr(0, pathStart);
        rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
        // The last '@' divides user info from host, so "a@b@host" gives the user info "a@b".
        std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            uri.mUserInfo = std::string(authority.substr(0, at));
            authority = authority.substr(at + 1);
        }
        std::size_t portColon = authority.rfind(':');
        // A ']' after the last colon means the colon lies inside an IPv6 literal: "[::1]" has no
        // port, "[::1]:8080" has one.
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            std::string_view port = authority.substr(portColon + 1);
            authority = authority.substr(0, portColon);
            // An empty port, as in "host:", is accepted and counts as none given.
            if (!port.empty()) {
                long value = 0;
                for (char c : port) {
                    // Testing after each digit stops the value before it can overflow, however
                    // long the port text is.
                    if (!Ascii::IsDigit(c) || (value = value * 10 + (c - '0')) > 65535) {
                        return false;
                    }
                }
                uri.mPort = static_cast<int>(value);
                uri.mDefaultPort = uri.mPort == DefaultPort(uri.mScheme);
            }
        }
        if (!ValidHost(authority) || (authority.empty() && NeedsHost(uri.mScheme))) {
            return false;
        }
        uri.mHost = Lower(authority);
        if (uri.mDefaultPort) {
            uri.mPort = DefaultPort(uri.mScheme);
        }
        std::string path(rest);
        // Done before dot segments are resolved, which only recognises forward slashes.
        if (NeedsHost(uri.mScheme)) {
            for (char& c : path) {
                c = c == '\\' ? '/' : c;
            }
        }
        uri.mPath = path.empty() ? "/" : RemoveDotSegments(path);
    } else {
        // Without "//" the remainder is an opaque path, as in a mailto address, and is stored
        // without resolving dot segments.
        if (NeedsHost(uri.mScheme) || rest.empty()) {
            return false;
        }
        uri.mPort = DefaultPort(uri.mScheme);
        uri.mPath = std::string(rest);
    }
    result = std::move(uri);
    return true;
}

bool Uri::IsWellFormedAbsolute(std::string_view text) {
    Uri uri;
    // Surrounding white space fails here, though the parser would trim it. It also means that
    // offsets into text match what was parsed.
    if (text != Ascii::Trim(text) || !TryCreateAbsolute(text, uri)) {
        return false;
    }
    std::size_t schemeEnd = text.find(':') + 1;
    std::string_view rest = text.substr(schemeEnd);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // Skips the authority, already checked by the parser. Without a path, query or fragment
        // the search returns npos, and the clamp makes substr give an empty rest, not throw.
        rest = rest.substr(std::min(rest.find_first_of("/?#"), rest.size()));
    }
    std::size_t hash = rest.find('#');
    // The two sides of the first '#' are tested separately, so a second '#' fails.
    return AllowedCharacters(rest.substr(0, hash)) &&
           (hash == std::string_view::npos || AllowedCharacters(rest.substr(hash + 1))) &&
           AllowedCharacters(uri.mUserInfo);
}

std::string Uri::Authority() const {
    std::string out = mHost;
    // Only a port that differs from the scheme's default is written.
    if (!mDefaultPort && mPort >= 0) {
        out += ':' + std::to_string(mPort);
    }
    return out;
}

std::string Uri::AbsoluteUri() const {
    // An empty scheme means the object holds no parsed URI, so there is nothing to write.
    if (mScheme.empty()) {
        return {};
    }
    std::string out = mScheme + ":";
    if (mHasAuthority) {
        out += "//";
        if (!mUserInfo.empty()) {
            out += mUserInfo + "@";
        }
        out += Authority();
    }
    out += EscapeComponent(mPath, false);
    out += EscapeComponent(mQuery, false);
    // The stored fragment begins with its '#', which must pass through unescaped; in the path and
    // query a '#' would start a fragment and is encoded.
    out += EscapeComponent(mFragment, true);
    return out;
}

} // namespace Runtime
