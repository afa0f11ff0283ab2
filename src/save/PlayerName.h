#pragma once

#include <string>
#include <string_view>

namespace Talvorin {

// The player's name as the story may show it: trimmed, at most 20 characters, without the
// characters that open tags or placeholders ("{", "}", "<", ">").
class PlayerName {
public:
    static constexpr std::size_t kMaxLength = 20;
    static std::string Clean(std::string_view name);
};

} // namespace Talvorin
