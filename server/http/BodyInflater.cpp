/*
 * Turns a compressed request body into plain bytes with zlib. The encoding name is normalised, the
 * window setting chosen from it, and the body inflated in 16 KiB chunks, each counted against the
 * limit before it is kept. The caller's string is replaced only when the whole stream decoded.
 */
#include "server/http/BodyInflater.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace Server {
namespace {

std::string Lower(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '\t')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "deflate" is the zlib format, but some senders use the raw stream; the zlib header tells them apart.
int WindowBitsFor(const std::string& encoding, const std::string& body) {
    // Adding 16 makes zlib expect a gzip wrapper; a negative value, as below, means raw deflate
    // without header or checksum.
    if (encoding == "gzip" || encoding == "x-gzip")
        return 16 + MAX_WBITS;
    // Take 0x78 0x9C: the low nibble of the first byte is 8, Z_DEFLATED, and 0x789C is 30876,
    // which is 31 * 996.
    const bool zlibHeader =
        body.size() >= 2 && (static_cast<unsigned char>(body[0]) & 0x0f) == Z_DEFLATED &&
        ((static_cast<unsigned char>(body[0]) << 8) | static_cast<unsigned char>(body[1])) % 31 == 0;
    return zlibHeader ? MAX_WBITS : -MAX_WBITS;
}

} // namespace

BodyInflater::Outcome BodyInflater::Decode(std::string_view encodingText, std::string& body, std::size_t limit) {
    const std::string encoding = Lower(encodingText);
    if (encoding.empty() || encoding == "identity")
        return body.size() > limit ? Outcome::TooLarge : Outcome::Ok;
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate")
        return Outcome::UnknownEncoding;

    z_stream stream{};
    if (inflateInit2(&stream, WindowBitsFor(encoding, body)) != Z_OK)
        return Outcome::Corrupt;
    std::string out;
    char chunk[16 * 1024];
    // The stream reads straight from `body`, so the string must stay untouched until inflation is
    // over.
    stream.next_in = reinterpret_cast<Bytef*>(body.data());
    stream.avail_in = static_cast<uInt>(body.size());
    Outcome outcome = Outcome::Ok;
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof(chunk) - stream.avail_out;
        // Tested before the append, so `out` stays within the limit and at most one chunk is
        // decoded in vain.
        if (out.size() + produced > limit) {
            outcome = Outcome::TooLarge;
            break;
        }
        out.append(chunk, produced);
        // inflateReset keeps the remaining input, so the next gzip member starts where the last
        // one ended. Bytes left after a deflate stream make the body corrupt.
        if (rc == Z_STREAM_END) {
            // Concatenated gzip members make one body.
            if (stream.avail_in > 0 && encoding != "deflate" && inflateReset(&stream) == Z_OK)
                continue;
            if (stream.avail_in > 0)
                outcome = Outcome::Corrupt;
            break;
        }
        if (rc != Z_OK) {
            outcome = Outcome::Corrupt;
            break;
        }
        if (stream.avail_in == 0 && produced == 0) {
            outcome = Outcome::Corrupt; // the stream ended early
            break;
        }
    }
    inflateEnd(&stream);
    if (outcome == Outcome::Ok)
        body = std::move(out);
    return outcome;
}

} // namespace Server
