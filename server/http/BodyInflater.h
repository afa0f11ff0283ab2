#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Server {

// Decodes a gzip or deflate request body, counting the decoded bytes as they come: a body that
// would grow past the limit stops at once, so a small bomb never becomes a large buffer.
class BodyInflater {
public:
    enum class Outcome { Ok, TooLarge, Corrupt, UnknownEncoding };

    // `encoding` is the Content-Encoding value; empty or "identity" leaves the body as it is.
    static Outcome Decode(std::string_view encoding, std::string& body, std::size_t limit);
};

} // namespace Server
