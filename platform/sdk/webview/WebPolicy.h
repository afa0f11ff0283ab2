#pragma once
// What a web view may do, shared by every form so a recorded run and a real page agree: only
// http(s) pages of the allowed hosts load, and nothing opens a window or a download.

#include <string>
#include <string_view>
#include <vector>

namespace Web {

class WebPolicy {
public:
    enum class Request { Navigation, NewWindow, Download };

    // An absolute http(s) address whose host is one of `hosts` (letter case aside).
    static bool IsAllowedPage(std::string_view url, const std::vector<std::string>& hosts);
    static bool Permits(Request request, std::string_view url, const std::vector<std::string>& hosts);
    // A page message counts only while the page that sent it is an allowed one.
    static bool AcceptsMessageFrom(std::string_view pageUrl, const std::vector<std::string>& hosts);
};

} // namespace Web
