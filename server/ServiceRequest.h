#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server {

// One HTTP request as the transport hands it to the service's routes: plain values only.
struct ServiceRequest {
    std::string method; // "GET", "HEAD", "POST", "PUT", ...
    std::string path;   // without the query
    // The route's match: [0] the whole path, [1] what a trailing "*" of its pattern covered.
    std::vector<std::string> matches;
    // The query's pairs, decoded, in the order sent, duplicates kept.
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    // How callers reach this server ("http://host:port"), for addresses in answers.
    std::string baseUrl;

    // The first value of a header, by name in any case; empty when absent.
    std::string Header(std::string_view name) const {
        for (const auto& [key, value] : headers) {
            if (key.size() != name.size())
                continue;
            bool same = true;
            for (std::size_t i = 0; i < key.size() && same; ++i)
                same = Lower(key[i]) == Lower(name[i]);
            if (same)
                return value;
        }
        return {};
    }

private:
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

} // namespace Server
