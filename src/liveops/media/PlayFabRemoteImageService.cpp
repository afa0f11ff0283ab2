/*
 * Serves an image from its cached file when that can be read and decoded, and otherwise asks the
 * backend for an address, downloads the bytes into memory, decodes them and writes a new file. The
 * id is both the content path on the backend and the relative path in the cache. Failures are
 * logged and end in a null sprite, except that a failed save still returns the decoded image.
 */
#include "liveops/media/PlayFabRemoteImageService.h"

#include <filesystem>
#include <span>

#include "engine/io/Files.h"
#include "engine/io/ImageData.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "foundation/Logger.h"
#include "liveops/media/MediaDownload.h"
#include "runtime/TextInfo.h"

namespace Talvorin {
namespace {

PlayFabRemoteImageService::SpritePtr ToSprite(const Engine::ImageData& image) {
    return Engine::Sprite::Create(Engine::Texture2D::FromImage(image));
}

} // namespace

// Looks at the last three letters of the lowercased extension: "a.PNG" gives ".png" and matches,
// while a path without an extension does not.
bool PlayFabRemoteImageService::IsPNG(const std::string& imagePath) {
    const std::string extension = Runtime::TextInfo::ToLower(std::filesystem::path(imagePath).extension().string());
    return extension.size() >= 3 && extension.compare(extension.size() - 3, 3, "png") == 0;
}

PlayFabRemoteImageService::SpritePtr PlayFabRemoteImageService::LoadFromFile(const std::string& id) const {
    if (!Cache->Contains(id))
        return nullptr;
    const std::string path = Cache->GetFilePath(id);
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) {
        Logger::LogError("Unabled to load image from " + path);
        return nullptr;
    }
    // An empty file is removed because Contains would go on reporting it as cached.
    if (bytes.value().empty()) {
        Logger::LogError("Read 0 bytes from " + path);
        (void)Engine::Files::Delete(path);
        return nullptr;
    }
    auto image = Engine::ImageData::Decode(std::span<const std::uint8_t>(bytes.value()));
    if (!image) {
        Logger::LogError("Unabled to load image from " + path);
        return nullptr;
    }
    return ToSprite(image.value());
}

Engine::Task<PlayFabRemoteImageService::SpritePtr> PlayFabRemoteImageService::Get(std::string id) {
    if (!Cache->IsCachePath(id)) {
        Logger::LogError("Remote image: '" + id + "' is not a path of the image cache; not fetched");
        co_return nullptr;
    }
    // Null here covers a missing file as well as an unreadable or undecodable one, so a damaged
    // cache entry leads to a new download that replaces it.
    if (auto sprite = LoadFromFile(id))
        co_return sprite;
    const auto url = co_await MediaDownload::GetUrlFromPlayfab(id);
    // Clearing has to come before the download is saved, or the new file would be deleted with the
    // old ones.
    if (Cache->IsFull())
        Cache->Clear();
    // A failed address lookup is passed on as an empty string, which DownloadToFile answers with
    // null.
    co_return co_await DownloadToFile(id, url.value_or(""));
}

Engine::Task<PlayFabRemoteImageService::SpritePtr> PlayFabRemoteImageService::DownloadToFile(std::string id,
                                                                                             std::string remoteUrl) {
    if (remoteUrl.empty())
        co_return nullptr;
    const auto download = co_await MediaDownload::ToMemory(remoteUrl, MediaDownload::kMaxImageBytes);
    if (!download.body) {
        Logger::LogError("Server Error(UnityWebRequest): " + download.error + "; imagePath: " + id);
        co_return nullptr;
    }
    const auto& body = *download.body;
    // Decoding comes before saving, so a body that is not an image does not reach the cache.
    auto image = Engine::ImageData::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    if (!image) {
        Logger::LogError("Server Error(UnityWebRequest): Server Error(ImageDecoder):  imagePath: " + id);
        co_return nullptr;
    }
    // A side of 4096 passes and 4097 is refused, before anything is written.
    if (image.value().width > MediaDownload::kMaxImageSide || image.value().height > MediaDownload::kMaxImageSide) {
        Logger::LogError("Server Error(UnityWebRequest): the image is larger than 4096 px a side; imagePath: " + id);
        co_return nullptr;
    }
    SaveToFile(id, image.value(), IsPNG(id));
    co_return ToSprite(image.value());
}

// Encodes the decoded pixels anew, so the file need not hold the bytes the server sent. The format
// follows the id's extension; PNG keeps transparency, which JPEG cannot store.
void PlayFabRemoteImageService::SaveToFile(const std::string& id, const Engine::ImageData& image,
                                           bool skipCompression) const {
    const std::string path = Cache->GetFilePath(id);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto bytes = skipCompression ? Engine::ImageData::EncodePng(image) : Engine::ImageData::EncodeJpeg(image, 75);
    if (!bytes) {
        Logger::LogError("Remote image: cannot encode " + id + ": " + bytes.error());
        return;
    }
    if (auto status = Engine::Files::WriteAllBytesAtomic(path, bytes.value()); !status)
        Logger::LogError("Remote image: cannot write " + path + ": " + status.error());
}

} // namespace Talvorin
