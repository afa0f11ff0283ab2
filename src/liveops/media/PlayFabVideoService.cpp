/*
 * Makes sure a video lies in the cache and returns its id, not its full path; a hit needs no
 * network. On a miss the address is looked up first, and the cache is emptied if full only once
 * there is something to download. Failures give nullopt.
 */
#include "liveops/media/PlayFabVideoService.h"

#include <filesystem>

#include "foundation/Logger.h"
#include "liveops/media/MediaDownload.h"

namespace Talvorin {

Engine::Task<std::optional<std::string>> PlayFabVideoService::Get(std::string videoId) {
    if (!Cache->IsCachePath(videoId)) {
        Logger::LogError("Remote video: '" + videoId + "' is not a path of the video cache; not fetched");
        co_return std::nullopt;
    }
    if (Cache->Contains(videoId))
        co_return videoId;
    const auto url = co_await MediaDownload::GetUrlFromPlayfab(videoId);
    if (!url)
        co_return std::nullopt;
    if (Cache->IsFull())
        Cache->Clear();
    const std::string path = Cache->GetFilePath(videoId);
    std::error_code ec;
    // The folder may not exist yet on a first download; an error here is not reported but shows up
    // as a failed download.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The request writes a temporary file beside the target and renames it only on success.
    const auto download = co_await MediaDownload::ToFile(*url, path, MediaDownload::kMaxVideoBytes);
    if (!download.body) {
        std::filesystem::remove(path, ec);
        Logger::LogError("Server Title News Error(UnityWebRequest): " + download.error +
                         "; newsItem.videoPath: " + videoId);
        co_return std::nullopt;
    }
    co_return videoId;
}

} // namespace Talvorin
