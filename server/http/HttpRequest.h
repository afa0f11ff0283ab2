#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server {

// One request as the HTTP engine received it: the body already decoded from any content encoding.
struct HttpRequest {
    std::string method;
    std::string path;                 // percent-decoded, without the query
    std::vector<std::string> matches; // the route's match groups, [0] the whole path
    // The query's pairs, form-decoded, in the order sent, duplicates kept.
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;

    // The first value of a header, by name in any letter case; empty when absent.
    std::string Header(std::string_view name) const;
};

} // namespace Server
