/*
 * Tests fetching a bundle over HTTP from a local server, checking it and keeping it in the on-disk
 * cache under its file name and version. SetUp builds one real archive, takes its CRC and lets the
 * server answer with it; the tests then send requests and compare their outcome with what the
 * cache holds. Covered are a download followed by a cache hit, failures that must leave the cache
 * empty, and clearing the cache.
 */
#include "engine/io/BundleWebRequest.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Crc32.h"
#include "engine/io/Files.h"
#include "tests/engine/io/BundleTestSupport.h"
#include "tests/engine/io/IoTestSupport.h"
#include "tests/harness/LocalHttpServer.h"

#include <gmock/gmock.h>

#include <filesystem>

using Engine::BundleCache;
using Engine::BundleWebRequest;
using Engine::Hash128;
using Engine::HttpResult;
using Reply = Testing::LocalHttpServer::Reply;
using testing::HasSubstr;

namespace {

// The digits are partly upper case here and lower case in kFileName; parsing accepts both.
const Hash128 kVersion = Hash128::Parse("0123456789abcdef0123456789ABCDEF");
const Hash128 kOtherVersion = Hash128::Parse("ffffffffffffffffffffffffffffffff");
const std::string kFileName = "misc_0123456789abcdef0123456789abcdef";

class BundleWebRequestTest : public IoTest::IoFixture {
protected:
    Testing::LocalHttpServer server;
    std::string archive;
    std::uint32_t crc = 0;

    void SetUp() override {
        IoFixture::SetUp();
        IoTest::BundleSpec spec;
        spec.name = "misc";
        spec.files = {{"Assets/appdata/Localization/TitleLocalization.json", "{}"}};
        std::string path = Folder() + "/misc.zip";
        ASSERT_TRUE(IoTest::WriteBundle(path, spec));
        auto bytes = *Engine::Files::ReadAllBytes(path);
        archive.assign(bytes.begin(), bytes.end());
        // Covers the whole zip file as downloaded, not the contents of its entries.
        crc = Engine::Crc32::Compute(bytes);
        Reply reply;
        reply.body = archive;
        reply.contentType = "application/octet-stream";
        server.Answer("/content/" + kFileName, reply);
    }

    // The query must not reach the cache name: the first test expects fileName() to be kFileName
    // alone.
    std::string Url() const { return server.Url("/content/" + kFileName + "?token=abc"); }

    void Run(BundleWebRequest& request) {
        request.Send();
        // ASSERT leaves only this helper, so a request that does not finish marks the test as
        // failed while the caller goes on.
        ASSERT_GT(StepUntil([&] { return request.isDone(); }), 0);
    }

    std::size_t FilesInCache() const {
        std::size_t n = 0;
        std::error_code ec;
        // A cache folder that does not exist sets ec, the loop ends at once and the count is 0.
        for (std::filesystem::recursive_directory_iterator it(BundleCache::Folder(), ec), end; !ec && it != end;
             it.increment(ec)) {
            n += it->is_regular_file() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BundleWebRequestTest, DownloadsIntoTheCacheThenServesFromIt) {
    BundleWebRequest first(Url(), kVersion, crc);
    Run(first);
    ASSERT_EQ(first.result(), HttpResult::Success) << first.error();
    ASSERT_NE(first.bundle(), nullptr);
    EXPECT_EQ(first.bundle()->name(), "misc");
    EXPECT_FALSE(first.servedFromCache());
    EXPECT_EQ(first.fileName(), kFileName);
    EXPECT_TRUE(BundleCache::IsVersionCached(kFileName, kVersion));
    EXPECT_FALSE(BundleCache::IsVersionCached(kFileName, kOtherVersion));
    EXPECT_EQ(FilesInCache(), 1u);

    // The way a cached bundle is loaded at start-up: by file name, no checksum.
    BundleWebRequest again(kFileName, kVersion, 0);
    // No frames are stepped here: a cache hit has to be complete when Send returns. The request
    // count of 1 below is the earlier download.
    again.Send();
    EXPECT_TRUE(again.isDone());
    EXPECT_TRUE(again.servedFromCache());
    ASSERT_NE(again.bundle(), nullptr);
    EXPECT_TRUE(again.bundle()->Contains("assets/appdata/localization/titlelocalization.json"));
    EXPECT_EQ(server.RequestCount("/content/" + kFileName), 1u);
}

TEST_F(BundleWebRequestTest, FailuresCacheNothing) {
    Reply garbage;
    garbage.body = "this is no archive";
    server.Answer("/content/garbage_x", garbage);
    Reply missing;
    missing.status = 404;
    server.Answer("/content/missing_x", missing);
    Reply dropped;
    dropped.body = archive;
    dropped.mode = Reply::Mode::DropConnection;
    server.Answer("/content/dropped_x", dropped);

    struct Case {
        const char* name;
        std::string url;
        std::uint32_t crc;
        HttpResult result;
        const char* error;
    };
    // Flipping one bit of crc gives a value that cannot match. A crc of 0 skips the check, so the
    // garbage body gets as far as being opened as an archive, and its error names the file. The
    // last address ends in two dots, which cannot serve as a file name in the cache.
    const Case cases[] = {
        {"wrong checksum", Url(), crc ^ 1u, HttpResult::DataProcessingError, "CRC Mismatch"},
        {"not an archive", server.Url("/content/garbage_x"), 0, HttpResult::DataProcessingError, "garbage_x"},
        {"not found", server.Url("/content/missing_x"), 0, HttpResult::ProtocolError, "404"},
        {"connection dropped", server.Url("/content/dropped_x"), 0, HttpResult::ConnectionError, ""},
        {"address without a file name", server.Url("/content/.."), 0, HttpResult::DataProcessingError, "cacheable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleWebRequest request(c.url, kVersion, c.crc);
        Run(request);
        EXPECT_EQ(request.result(), c.result);
        EXPECT_THAT(request.error(), HasSubstr(c.error));
        EXPECT_EQ(request.bundle(), nullptr);
        // Counting files also catches leftovers that are not a finished entry, such as a partial
        // download.
        EXPECT_EQ(FilesInCache(), 0u);
        EXPECT_FALSE(BundleCache::IsVersionCached(request.fileName(), kVersion));
    }
}

TEST_F(BundleWebRequestTest, ClearingTheCacheForgetsVersions) {
    // One address under two versions gives two cache entries, because the version is part of the
    // key.
    for (const auto& version : {kVersion, kOtherVersion}) {
        BundleWebRequest request(Url(), version, crc);
        Run(request);
        ASSERT_EQ(request.result(), HttpResult::Success);
    }
    EXPECT_EQ(BundleCache::CachedVersions(kFileName).size(), 2u);
    EXPECT_TRUE(BundleCache::ClearAllCachedVersions(kFileName));
    EXPECT_FALSE(BundleCache::IsVersionCached(kFileName, kVersion));

    // The first clearing left nothing for this version, so it is downloaded again to give
    // ClearCache something to remove.
    BundleWebRequest request(Url(), kVersion, crc);
    Run(request);
    EXPECT_TRUE(BundleCache::IsVersionCached(kFileName, kVersion));
    EXPECT_TRUE(BundleCache::ClearCache());
    EXPECT_EQ(FilesInCache(), 0u);
    // A bundle opened from the cache stays usable after its file is gone.
    EXPECT_TRUE(request.bundle()->LoadText("Assets/appdata/Localization/TitleLocalization.json"));
}

} // namespace
