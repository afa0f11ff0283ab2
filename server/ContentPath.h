#pragma once

#include <optional>
#include <string>

namespace Server {

// Maps a content key ("android/<hash>/<name>_<hash>") to a file inside the content tree, or
// refuses it: no empty, absolute, "." or ".." segments, no backslashes or control bytes, and the
// resolved file (symbolic links followed) must still lie inside the tree.
class ContentPath {
public:
    // The key in canonical form, or nothing when its shape is refused.
    static std::optional<std::string> NormalizeKey(const std::string& key);
    // The existing regular file for a key, or nothing.
    static std::optional<std::string> Resolve(const std::string& root, const std::string& key);
    // The key with each segment percent-escaped, for use in a URL path.
    static std::string EscapeKey(const std::string& key);
};

} // namespace Server
