#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Server {

// The answer to one HTTP request. With `filePath` set the body is that file's bytes; the transport
// streams it and serves HEAD and ranges over it.
struct ServiceReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string filePath;
    std::uint64_t fileSize = 0;

    static ServiceReply Json(int status, std::string body) {
        ServiceReply reply;
        reply.status = status;
        reply.contentType = "application/json";
        reply.body = std::move(body);
        return reply;
    }

    static ServiceReply Text(int status, std::string body) {
        ServiceReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
};

} // namespace Server
