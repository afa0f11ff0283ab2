/*
 * Runs a GET request to its end while polling its size each frame, and reports through Outcome: a
 * set body means success, an unset one comes with the error text. Both public downloads share
 * Fetch and differ in whether a target path is given. GetUrlFromPlayfab supplies the address for a
 * content path and is called before them.
 */
#include "liveops/media/MediaDownload.h"

#include <memory>

#include "core/bundles/AssetBundleMan.h"
#include "engine/core/Tasks.h"
#include "engine/io/HttpRequest.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "runtime/Uri.h"

namespace Talvorin {
namespace {

// Strings are taken by value so that they live in the coroutine's frame across the yields. An
// empty path means the body is kept in memory.
Engine::Task<MediaDownload::Outcome> Fetch(std::string url, std::string path, std::uint64_t maxBytes) {
    MediaDownload::Outcome outcome;
    if (!MediaDownload::IsHttpUrl(url)) {
        outcome.error = "not an http(s) address: " + url;
        co_return outcome;
    }
    auto request = std::make_unique<Engine::HttpRequest>("GET", url);
    if (!path.empty())
        request->SetDownloadFile(path);
    request->Send();
    bool tooLarge = false;
    while (!request->isDone()) {
        if (request->downloadedBytes() > maxBytes) {
            tooLarge = true;
            request->Abort();
            break;
        }
        co_await Engine::Yield();
    }
    // The size is tested again because the last bytes can arrive after the loop's final check. It
    // comes before the result test so that an aborted request is reported as too large. Exactly
    // maxBytes passes; for images that is 8 << 20 = 8388608 bytes.
    if (tooLarge || request->downloadedBytes() > maxBytes || request->text().size() > maxBytes) {
        outcome.error = Runtime::Format("larger than {0} bytes", maxBytes);
        co_return outcome;
    }
    if (request->result() != Engine::HttpResult::Success) {
        outcome.error = Runtime::Format("Server Title News Error(UnityWebRequest):  {0} result:{1}", request->error(),
                                        Engine::HttpResultName(request->result()));
        co_return outcome;
    }
    // A file download still sets the body, to an empty string, since callers take an unset body as
    // failure.
    outcome.body = path.empty() ? request->text() : std::string();
    co_return outcome;
}

} // namespace

bool MediaDownload::IsHttpUrl(const std::string& url) {
    Runtime::Uri uri;
    return Runtime::Uri::TryCreateAbsolute(url, uri) && (uri.Scheme() == "http" || uri.Scheme() == "https");
}

Engine::Task<MediaDownload::Outcome> MediaDownload::ToMemory(std::string url, std::uint64_t maxBytes) {
    return Fetch(std::move(url), std::string(), maxBytes);
}

Engine::Task<MediaDownload::Outcome> MediaDownload::ToFile(std::string url, std::string path, std::uint64_t maxBytes) {
    return Fetch(std::move(url), std::move(path), maxBytes);
}

Engine::Task<std::optional<std::string>> MediaDownload::GetUrlFromPlayfab(std::string relativePathToFile) {
    auto result = co_await AssetBundleMan::ContentBackend()->GetContentDownloadUrl(relativePathToFile, 0, 3);
    if (result.IsError()) {
        Logger::LogError(Runtime::Format("Server Title News Error(GetContentDownloadUrl): {0}; Relative Path: {1}",
                                         result.error->GenerateErrorReport(), relativePathToFile));
        co_return std::nullopt;
    }
    co_return result.result;
}

} // namespace Talvorin
