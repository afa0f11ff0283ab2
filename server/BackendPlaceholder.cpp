/*
 * Puts the server's base URL in place of each token in a text, working from left to right.
 */
#include "server/BackendPlaceholder.h"

namespace Server {

std::string BackendPlaceholder::Replace(std::string text, std::string_view baseUrl) {
    // The search resumes behind the inserted URL, so a URL that contains the token cannot loop
    // forever.
    for (std::size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at + baseUrl.size()))
        text.replace(at, kToken.size(), baseUrl);
    return text;
}

} // namespace Server
