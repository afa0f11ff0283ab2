/*
 * Looks a header up by walking the list in its stored order and comparing names without regard to
 * case.
 */
#include "server/http/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Server {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads `b` for the whole length of `a`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name))
            return value;
    return {};
}

} // namespace Server
