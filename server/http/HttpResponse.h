#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Server {

// One answer. The body is a list of parts, each either text or a byte range of a file the engine
// streams while writing, so a large download never sits in memory whole.
struct HttpResponse {
    struct BodyPart {
        std::string text;
        std::string file; // when set, `length` bytes of it from `offset` instead of `text`
        std::uint64_t offset = 0;
        std::uint64_t length = 0;

        static BodyPart Text(std::string text) { return {std::move(text), {}, 0, 0}; }
        static BodyPart File(std::string path, std::uint64_t offset, std::uint64_t length) {
            return {{}, std::move(path), offset, length};
        }
    };

    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<BodyPart> body;
    bool close = false; // the connection ends after this answer

    void SetContent(std::string text, const std::string& contentType);
    // The file's bytes, or the parts a Range header asks for (206, multipart for several, 416).
    void SetFile(const std::string& path, std::uint64_t size, const std::string& contentType,
                 const std::string& rangeHeader);
    void SetHeader(std::string name, std::string value);
    std::uint64_t BodyLength() const;
    // The text parts joined; for tests and small answers.
    std::string BodyText() const;
};

} // namespace Server
