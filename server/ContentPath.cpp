/*
 * Turns content keys into file paths and URL paths. NormalizeKey judges the text alone, while
 * Resolve repeats that check and then asks the file system where the file really lies. EscapeKey
 * only encodes and refuses nothing, so its callers normalize first.
 */
#include "server/ContentPath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Server {

std::optional<std::string> ContentPath::NormalizeKey(const std::string& key) {
    if (key.empty() || key.size() > 1024 || key.front() == '/')
        return std::nullopt;
    std::string out;
    std::size_t start = 0;
    // Using <= gives a trailing slash one more pass: "a/" then yields an empty segment and is
    // refused.
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        const std::string segment = key.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return std::nullopt;
        for (const char c : segment)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == 0x7f)
                return std::nullopt;
        if (!out.empty())
            out += '/';
        out += segment;
        start = end + 1;
    }
    return out;
}

std::optional<std::string> ContentPath::Resolve(const std::string& root, const std::string& key) {
    namespace fs = std::filesystem;
    if (root.empty())
        return std::nullopt;
    const auto normalized = NormalizeKey(key);
    if (!normalized)
        return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec)
        return std::nullopt;
    // canonical follows symbolic links and fails for a path that does not exist, so a missing file
    // ends here too.
    const fs::path file = fs::canonical(base / *normalized, ec);
    if (ec || !fs::is_regular_file(file, ec))
        return std::nullopt;
    // Compares whole path components: with root /srv/content, a link leading to /srv/content2/x is
    // refused, though a plain text prefix would match.
    const auto [rootEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (rootEnd != base.end())
        return std::nullopt;
    return file.string();
}

std::string ContentPath::EscapeKey(const std::string& key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : key) {
        // Unsigned, so the shift below gives an index from 0 to 15 even for bytes above 127. A
        // space becomes %20, and slashes stay as separators.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace Server
