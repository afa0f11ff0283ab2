#pragma once
// The one HTTP fetch of the media services: http(s) only, stopped once it passes its cap.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace Talvorin {

class MediaDownload {
public:
    static constexpr std::uint64_t kMaxImageBytes = 8ull << 20;
    static constexpr int kMaxImageSide = 4096;
    static constexpr std::uint64_t kMaxVideoBytes = 64ull << 20;

    static bool IsHttpUrl(const std::string& url);
    // The body, or the reason it could not be had (logged by the caller).
    struct Outcome {
        std::optional<std::string> body;
        std::string error;
    };
    static Engine::Task<Outcome> ToMemory(std::string url, std::uint64_t maxBytes);
    // Into `path` through a temporary file renamed on success; nothing is left on failure.
    static Engine::Task<Outcome> ToFile(std::string url, std::string path, std::uint64_t maxBytes);

    // The backend's download address of a content path; none (logged) when there is none.
    static Engine::Task<std::optional<std::string>> GetUrlFromPlayfab(std::string relativePathToFile);
};

} // namespace Talvorin
