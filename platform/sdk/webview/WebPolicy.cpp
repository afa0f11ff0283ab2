/*
 * Decides pages, navigation requests and messages by one host check; window and download requests
 * are refused whatever their address.
 */
#include "sdk/webview/WebPolicy.h"

#include <algorithm>
#include <cctype>

#include "runtime/Uri.h"

namespace Web {

bool WebPolicy::IsAllowedPage(std::string_view url, const std::vector<std::string>& hosts) {
    Runtime::Uri uri;
    if (!Runtime::Uri::TryCreateAbsolute(url, uri) || (uri.Scheme() != "https" && uri.Scheme() != "http"))
        return false;
    return std::any_of(hosts.begin(), hosts.end(), [&](const std::string& host) {
        return std::equal(host.begin(), host.end(), uri.Host().begin(), uri.Host().end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

bool WebPolicy::Permits(Request request, std::string_view url, const std::vector<std::string>& hosts) {
    switch (request) {
    case Request::Navigation: return IsAllowedPage(url, hosts);
    case Request::NewWindow:
    case Request::Download: return false;
    }
    return false;
}

bool WebPolicy::AcceptsMessageFrom(std::string_view pageUrl, const std::vector<std::string>& hosts) {
    return IsAllowedPage(pageUrl, hosts);
}

} // namespace Web
