#pragma once
// The messages a stream page posts through the web view ("prefix:argument") and what the tile
// and the full-screen dialog make of them.

#include <optional>
#include <string>
#include <string_view>

namespace Talvorin {

class LiveStreamPageMessages {
public:
    enum class Kind { Link, Log, GotoFullscreen, ActiveUsername, ScheduledUsername, NoneUsername, GotoBack, Unknown };
    struct Message {
        Kind kind = Kind::Unknown;
        std::string argument;
    };

    static constexpr std::size_t kMaxLogLength = 200;
    static constexpr std::size_t kNameCutAt = 18;
    static constexpr std::size_t kNameKeep = 14;

    static Message Parse(std::string_view text);
    // The tile's title: none for a blank name (the loading state); a name of 18 characters or
    // more keeps 14 and "..."; the name is escaped before it meets rich text.
    static std::optional<std::string> StreamerTitle(std::string_view name, bool isActiveStream);
    // "webView log: " text: at most 200 characters, control characters dropped.
    static std::string LogText(std::string_view text);
    // The web view loads and listens to http(s) pages of the allowed hosts only.
    static bool IsAllowedPage(std::string_view url);
};

} // namespace Talvorin
