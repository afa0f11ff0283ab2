/*
 * Checks percent-escaping of data strings and the splitting of absolute URIs into parts.
 * TryCreateAbsolute fills one Uri object whose parts are then read, including the normalised whole
 * in AbsoluteUri. IsWellFormedAbsolute judges the raw text and is stricter: a space in the path
 * can be parsed and escaped, yet the text is not well formed.
 */
#include "runtime/Uri.h"

#include <gtest/gtest.h>

namespace Runtime {
namespace {

struct Case {
    const char* input;
    const char* expected;
};

TEST(UriTest, DataEscaping) {
    // Escaping works on UTF-8 bytes, so one accented letter gives two escapes. The marks ~ - _ .
    // stay as they are, while ! and * are escaped.
    EXPECT_EQ(Uri::EscapeDataString("a b&c=d/\xC3\xA9~-_.!*"), "a%20b%26c%3Dd%2F%C3%A9~-_.%21%2A");
    EXPECT_EQ(Uri::EscapeDataString("\xFF"), "%EF%BF%BD");
    // Escapes are decoded only where they form valid UTF-8: %FF stays as written while the %41
    // after it becomes A, and the cut-off sequence %E2%82 is kept whole. Incomplete or non-hex
    // escapes also stay, and + does not turn into a space.
    const Case unescape[] = {
        {"a%20b%2fc", "a b/c"}, {"%C3%A9", "\xC3\xA9"}, {"%FF%41", "%FFA"}, {"%E2%82", "%E2%82"},
        {"100%", "100%"},       {"%zz%4", "%zz%4"},     {"a+b", "a+b"},
    };
    for (const auto& c : unescape) {
        EXPECT_EQ(Uri::UnescapeDataString(c.input), c.expected) << c.input;
    }
    std::string text = "caf\xC3\xA9 & \"more\" 100%";
    EXPECT_EQ(Uri::UnescapeDataString(Uri::EscapeDataString(text)), text);
}

TEST(UriTest, AbsoluteParts) {
    Uri uri;
    // The host is lowered but the user part keeps its case. In the path "." vanishes and ".."
    // removes b, leaving /a/c.
    ASSERT_TRUE(Uri::TryCreateAbsolute("https://User@Example.COM:8443/a/./b/../c?x=1#top", uri));
    EXPECT_TRUE(uri.IsAbsoluteUri());
    EXPECT_EQ(uri.Scheme(), "https");
    EXPECT_EQ(uri.UserInfo(), "User");
    EXPECT_EQ(uri.Host(), "example.com");
    EXPECT_EQ(uri.Port(), 8443);
    EXPECT_FALSE(uri.IsDefaultPort());
    EXPECT_EQ(uri.AbsolutePath(), "/a/c");
    EXPECT_EQ(uri.Query(), "?x=1");
    EXPECT_EQ(uri.Fragment(), "#top");
    EXPECT_EQ(uri.AbsoluteUri(), "https://User@example.com:8443/a/c?x=1#top");

    ASSERT_TRUE(Uri::TryCreateAbsolute("http://example.com", uri));
    // With no port in the text, the scheme supplies 80, and the missing path becomes "/".
    EXPECT_EQ(uri.Port(), 80);
    EXPECT_TRUE(uri.IsDefaultPort());
    EXPECT_EQ(uri.PathAndQuery(), "/");
    EXPECT_EQ(uri.AbsoluteUri(), "http://example.com/");

    // The brackets keep the address's own colons apart from the one before the port.
    ASSERT_TRUE(Uri::TryCreateAbsolute("http://[::1]:8080/live stream", uri));
    EXPECT_EQ(uri.Host(), "[::1]");
    EXPECT_EQ(uri.Port(), 8080);
    EXPECT_EQ(uri.AbsoluteUri(), "http://[::1]:8080/live%20stream");

    ASSERT_TRUE(Uri::TryCreateAbsolute("mailto:someone@example.com", uri));
    EXPECT_EQ(uri.AbsolutePath(), "someone@example.com");
    ASSERT_TRUE(Uri::TryCreateAbsolute("custom+app://open", uri));
    // -1 marks a scheme for which no default port is known.
    EXPECT_EQ(uri.Port(), -1);
}

TEST(UriTest, RejectsRelativeAndBrokenUris) {
    // Among the reasons: 99999 is above the highest port, 65535; a scheme may not start with a
    // digit; http needs its slashes and a host; and c: must not pass for a scheme.
    const char* texts[] = {
        "/relative/path", "example.com/path", "http://",    "http://host:99999/", "http://host:8x/",
        "1http://x",      "http:no-slashes",  "c:/windows", "http://ho st/",      "",
        "://x",
    };
    Uri uri;
    for (const char* text : texts) {
        EXPECT_FALSE(Uri::TryCreateAbsolute(text, uri)) << text;
        EXPECT_FALSE(Uri::IsWellFormedAbsolute(text)) << text;
    }
}

TEST(UriTest, WellFormedness) {
    // The first two rows differ in the brackets within the query, which alone make the first one
    // fail. A raw non-ASCII letter is accepted, but a leading space, a bad escape or a second # is
    // not.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/a%20b?q=1&r=[x]#frag", false},
        {"https://example.com/a%20b?q=1&r=2#frag", true},
        {"https://example.com/a b", false},
        {"https://example.com/%zz", false},
        {" https://example.com", false},
        {"https://example.com/<x>", false},
        {"https://example.com/caf\xC3\xA9", true},
        {"https://example.com/a#b#c", false},
    };
    for (const auto& [text, wellFormed] : cases) {
        EXPECT_EQ(Uri::IsWellFormedAbsolute(text), wellFormed) << text;
    }
}

} // namespace
} // namespace Runtime
