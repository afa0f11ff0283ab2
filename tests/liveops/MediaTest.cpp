/*
 * Runs the image and video services against a local HTTP server and looks at the files they leave
 * under the app's data path. A fetch takes an id such as "news/a.png", which is both the cache
 * file's relative path and the path on the server. The cache object holds the rules (folders, file
 * patterns, size limit) and the services hold a shared pointer to it, so a test can change or
 * question it directly. The counting rules are also tested on a cache alone, with hand-made files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/bundles/AssetBundleMan.h"
#include "core/seams/IContentBackend.h"
#include "engine/io/Files.h"
#include "engine/io/ImageData.h"
#include "liveops/media/FileBasedMediaCacheSo.h"
#include "liveops/media/PlayFabRemoteImageService.h"
#include "liveops/media/PlayFabVideoService.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LocalHttpServer.h"
#include "tests/liveops/ServedContentBackend.h"

using namespace Talvorin;
namespace fs = std::filesystem;

namespace {

using FakeContent = LiveOpsTest::ServedContentBackend;

Testing::LocalHttpServer::Reply Reply(int status, std::string body, const char* type) {
    Testing::LocalHttpServer::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = type;
    return reply;
}

std::string Png() {
    Engine::ImageData image;
    image.width = 2;
    image.height = 2;
    // Four pixels at four bytes each give the 16 bytes.
    image.pixels.assign(16, 200);
    auto bytes = Engine::ImageData::EncodePng(image).value();
    return std::string(bytes.begin(), bytes.end());
}

// Returns the first four bytes, enough to tell the formats apart. A file that is missing or too
// short leaves zero bytes in the rest, so the comparison fails instead of the helper.
std::string FileStart(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    return head;
}

// Member order matters: the content backend is built from the server and the image service from
// the cache, so each must come after what it uses.
class MediaTest : public ::testing::Test {
protected:
    MediaTest() {
        AssetBundleMan::ContentBackend().SetBorrowed(content);
        // A limit of two lets the third download in a test meet a full cache.
        cache->cacheSize = 2;
        cache->fileTypes = {"*.png", "*.jpg"};
        cache->directoryNames = {"news"};
        for (const char* path : {"/news/a.png", "/news/b.jpg", "/news/D.PNG", "/news/c.png"})
            server.Answer(path, Reply(200, Png(), "image/png"));
    }

    // Waits in real time, since the answer comes from a real local server; an empty pointer is the
    // sign of a refused or failed fetch.
    PlayFabRemoteImageService::SpritePtr Fetch(const std::string& id) {
        auto task = images.Get(id);
        EXPECT_TRUE(app.RunUntilRealtime([&] { return task.IsCompleted(); }));
        return task.GetResult();
    }
    fs::path File(const std::string& id) const { return fs::path(app.DataPath()) / id; }

    Testing::HeadlessApp app;
    Testing::LocalHttpServer server;
    FakeContent content{server};
    std::shared_ptr<FileBasedMediaCacheSo> cache = std::make_shared<FileBasedMediaCacheSo>();
    PlayFabRemoteImageService images{cache};
};

TEST_F(MediaTest, ImagesAreFetchedOnceAndStoredByExtension) {
    EXPECT_TRUE(Fetch("news/a.png"));
    EXPECT_TRUE(Fetch("news/a.png"));
    // The second fetch came from the stored file: neither the content backend nor the server was
    // asked again.
    EXPECT_EQ(content.asked.size(), 1u);
    EXPECT_EQ(server.RequestCount("/news/a.png"), 1u);
    EXPECT_EQ(FileStart(File("news/a.png")), "\x89PNG");

    EXPECT_TRUE(Fetch("news/b.jpg"));
    // The server sent PNG bytes under this name too, so the JPEG start shows that the image is
    // encoded anew to suit the extension of its id.
    EXPECT_EQ(FileStart(File("news/b.jpg")).substr(0, 2), "\xFF\xD8");
    // Two counted files: the next download empties the cache first.
    EXPECT_TRUE(Fetch("news/D.PNG"));
    EXPECT_FALSE(fs::exists(File("news/a.png")));
    EXPECT_FALSE(fs::exists(File("news/b.jpg")));
    // The upper-case extension is served and stored as PNG like the lower-case one.
    EXPECT_EQ(FileStart(File("news/D.PNG")), "\x89PNG");
}

TEST_F(MediaTest, EmptyFileIsDroppedAndFetchedAgain) {
    fs::create_directories(File("news"));
    // Leaves a file of zero bytes, which must count as missing and not as a stored image.
    std::ofstream(File("news/c.png")).close();
    EXPECT_TRUE(Fetch("news/c.png"));
    EXPECT_TRUE(app.Logs().Contains("Read 0 bytes from " + File("news/c.png").string()));
    EXPECT_EQ(server.RequestCount("/news/c.png"), 1u);
    EXPECT_GT(fs::file_size(File("news/c.png")), 0u);
}

TEST_F(MediaTest, PathsOutsideTheCacheFoldersAskForNothing) {
    // An id needs a listed folder as its plain first part and a file name after it. "./news/a.png"
    // is refused although it would lead to an existing image, and so is "news/../prefs.json",
    // which begins with the right folder but leaves it.
    for (const char* id :
         {"../prefs.json", "/etc/x", "prefs.json", "news/../prefs.json", "", "news/", "./news/a.png", "other/a.png"}) {
        EXPECT_FALSE(Fetch(id)) << id;
        EXPECT_FALSE(cache->IsCachePath(id)) << id;
    }
    EXPECT_TRUE(content.asked.empty());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(fs::exists(File("prefs.json")));
}

TEST_F(MediaTest, DownloadsThatAreNoImageOrTooLargeStoreNothing) {
    server.Answer("/news/bad.png", Reply(200, "not an image", "image/png"));
    // 9 shifted by 20 bits is 9,437,184 bytes. The filler is no image either, so this case shows
    // only that nothing is stored, not which check refused it.
    server.Answer("/news/huge.png", Reply(200, std::string(9u << 20, 'x'), "image/png"));
    EXPECT_FALSE(Fetch("news/bad.png"));
    EXPECT_FALSE(Fetch("news/huge.png"));
    EXPECT_FALSE(fs::exists(File("news/bad.png")));
    EXPECT_FALSE(fs::exists(File("news/huge.png")));
}

TEST(MediaCacheTest, CountingAndClearing) {
    Testing::HeadlessApp app;
    const fs::path root = app.DataPath();
    fs::create_directories(root / "two");
    for (const char* name : {"x.png", "y.png", "keep.txt"})
        std::ofstream(root / "two" / name) << "1";
    FileBasedMediaCacheSo cache;
    cache.fileTypes = {"*.png"};
    EXPECT_FALSE(cache.IsFull()); // no folders: never full
    cache.directoryNames = {"missing", "two"};
    cache.cacheSize = 2;
    // Two files match "*.png" and keep.txt matches nothing, so the count of 2 meets the limit;
    // full means at or above it.
    EXPECT_TRUE(cache.IsFull());
    cache.cacheSize = 3;
    EXPECT_FALSE(cache.IsFull());
    cache.fileTypes = {"*.png", "x.*"}; // x.png counts twice
    // y.png counts once and x.png twice, which makes 3 and meets the limit of 3.
    EXPECT_TRUE(cache.IsFull());
    cache.cacheSize = 0;
    cache.directoryNames = {"missing"};
    // A limit of 0 would be met by any count, yet with no existing folder the cache is not full.
    EXPECT_FALSE(cache.IsFull());
    cache.directoryNames = {"missing", "two"};
    // The missing folder is passed over, and only files that match a pattern are deleted, so
    // keep.txt survives.
    cache.Clear();
    EXPECT_FALSE(fs::exists(root / "two" / "x.png"));
    EXPECT_TRUE(fs::exists(root / "two" / "keep.txt"));
}

TEST_F(MediaTest, VideosDownloadOnceAndLeaveNothingWhenTheyFail) {
    auto videoCache = std::make_shared<FileBasedMediaCacheSo>();
    videoCache->fileTypes = {"*.mp4"};
    videoCache->directoryNames = {"news"};
    PlayFabVideoService videos(videoCache);
    server.Answer("/news/v.mp4", Reply(200, "video bytes", "video/mp4"));
    server.Answer("/news/gone.mp4", Reply(404, "no", "text/plain"));
    auto get = [&](const char* id) {
        auto task = videos.Get(id);
        EXPECT_TRUE(app.RunUntilRealtime([&] { return task.IsCompleted(); }));
        return task.GetResult();
    };
    // The video service hands back the id itself, not the content or a full path, and an empty
    // result on failure.
    EXPECT_EQ(get("news/v.mp4"), "news/v.mp4");
    EXPECT_EQ(get("news/v.mp4"), "news/v.mp4");
    EXPECT_EQ(server.RequestCount("/news/v.mp4"), 1u);
    EXPECT_FALSE(get("news/gone.mp4"));
    EXPECT_FALSE(fs::exists(File("news/gone.mp4")));
    // Neither the finished nor the failed download may leave a temporary file beside the videos.
    for (const auto& entry : fs::directory_iterator(File("news")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

} // namespace
