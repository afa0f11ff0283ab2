#pragma once

#include <string>
#include <string_view>

namespace Server {

// Title data and news name this server as "{backend}", so one content set works at any address.
class BackendPlaceholder {
public:
    static constexpr std::string_view kToken = "{backend}";
    static std::string Replace(std::string text, std::string_view baseUrl);
};

} // namespace Server
