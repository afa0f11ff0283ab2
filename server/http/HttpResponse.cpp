/*
 * Builds an answer's headers and its list of body parts. SetFile lets ByteRanges decide which
 * bytes to send and sets the status, headers and parts to match, recording spans of the file
 * rather than reading it. BodyLength adds up what the parts amount to, multipart delimiters
 * included.
 */
#include "server/http/HttpResponse.h"

#include "server/http/ByteRanges.h"

#include <atomic>

namespace Server {
namespace {

std::string ContentRange(const ByteRanges::Part& part, std::uint64_t size) {
    return "bytes " + std::to_string(part.first) + "-" + std::to_string(part.last) + "/" + std::to_string(size);
}

} // namespace

void HttpResponse::SetContent(std::string text, const std::string& contentType) {
    body.clear();
    body.push_back(BodyPart::Text(std::move(text)));
    SetHeader("Content-Type", contentType);
}

void HttpResponse::SetHeader(std::string name, std::string value) {
    for (auto& header : headers) {
        // The match is exact, letter case included. The value is replaced in place, so setting the
        // same name again adds no second header.
        if (header.first == name) {
            header.second = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::SetFile(const std::string& path, std::uint64_t size, const std::string& contentType,
                           const std::string& rangeHeader) {
    body.clear();
    SetHeader("Accept-Ranges", "bytes");
    const ByteRanges ranges = ByteRanges::Parse(rangeHeader, size);
    switch (ranges.kind) {
    case ByteRanges::Kind::Whole:
        status = 200;
        SetHeader("Content-Type", contentType);
        // An empty file gets no part, and the body length is then 0.
        if (size > 0)
            body.push_back(BodyPart::File(path, 0, size));
        return;
    case ByteRanges::Kind::Unsatisfiable:
        status = 416;
        // The star stands in place of a range; the size tells the client what it could ask for.
        SetHeader("Content-Range", "bytes */" + std::to_string(size));
        return;
    case ByteRanges::Kind::Parts: break;
    }
    status = 206;
    if (ranges.parts.size() == 1) {
        const auto& part = ranges.parts.front();
        SetHeader("Content-Type", contentType);
        SetHeader("Content-Range", ContentRange(part, size));
        // `last` is inclusive, hence the + 1: 0-499 is 500 bytes.
        body.push_back(BodyPart::File(path, part.first, part.last - part.first + 1));
        return;
    }
    // Atomic because handlers on several threads share it; each multipart answer of this process
    // takes a new number for its boundary.
    static std::atomic<std::uint64_t> counter{0};
    const std::string boundary = "mirelo-part-" + std::to_string(++counter);
    SetHeader("Content-Type", "multipart/byteranges; boundary=" + boundary);
    for (const auto& part : ranges.parts) {
        // The leading line break belongs to the delimiter, not to the file bytes before it.
        body.push_back(BodyPart::Text("\r\n--" + boundary + "\r\nContent-Type: " + contentType +
                                      "\r\nContent-Range: " + ContentRange(part, size) + "\r\n\r\n"));
        body.push_back(BodyPart::File(path, part.first, part.last - part.first + 1));
    }
    body.push_back(BodyPart::Text("\r\n--" + boundary + "--\r\n"));
}

std::uint64_t HttpResponse::BodyLength() const {
    std::uint64_t total = 0;
    // A non-empty `file` is what marks a file part, whose size is `length`.
    for (const auto& part : body)
        total += part.file.empty() ? part.text.size() : part.length;
    return total;
}

std::string HttpResponse::BodyText() const {
    std::string text;
    for (const auto& part : body)
        text += part.text;
    return text;
}

} // namespace Server
