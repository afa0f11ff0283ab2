/*
 * Checks how decoded pictures are shared, bounded and dropped by the process-wide texture cache.
 * Open writes a small bundle to the test's folder and loads it, Get decodes a picture from it
 * through the cache, and the tests then compare textures, entry counts and byte totals. Whether a
 * test still holds the returned pointer matters throughout: a held picture counts as in use, while
 * a discarded result leaves only the cache's copy.
 */
#include "engine/ui/TextureCache.h"
#include "engine/io/AssetBundle.h"
#include "engine/ui/Texture2D.h"
#include "tests/engine/io/BundleTestSupport.h"
#include "tests/engine/io/IoTestSupport.h"

#include <gmock/gmock.h>

using Engine::AssetBundle;
using Engine::TextureCache;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A 2 x 2 picture of one colour: 16 pixel bytes.
std::string Png(std::uint8_t red, std::uint8_t blue) {
    Engine::ImageData image;
    image.width = 2;
    image.height = 2;
    // Filled in place: inserting lists here trips GCC 12's overflow warning at -O3.
    image.pixels.assign(16, 255);
    // Steps one RGBA pixel at a time; alpha keeps the 255 from the fill above.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = red;
        image.pixels[i + 1] = 0;
        image.pixels[i + 2] = blue;
    }
    auto png = Engine::ImageData::EncodePng(image);
    return std::string(png->begin(), png->end());
}

// 2 x 2 pixels of 4 bytes each, the cost of one picture in the cache's byte count.
constexpr std::size_t kPictureBytes = 16;

class TextureCacheTest : public IoTest::IoFixture {
protected:
    // Writes the bundle afresh on each call, so a second call with the same file name replaces its
    // content. Only the colour of A.png varies, through red. A failure is recorded and gives null.
    std::shared_ptr<AssetBundle> Open(const std::string& file, std::uint8_t red = 255) {
        IoTest::BundleSpec spec;
        spec.name = "art";
        spec.files = {{"Assets/Art/A.png", Png(red, 0)},
                      {"Assets/Art/B.png", Png(0, 255)},
                      {"Assets/Art/C.png", Png(9, 9)},
                      {"Assets/Art/Broken.png", "\x89PNG\r\n\x1a\n not really"}};
        const std::string path = Folder() + "/" + file;
        EXPECT_TRUE(IoTest::WriteBundle(path, spec));
        auto bundle = AssetBundle::LoadFromFile(path);
        EXPECT_TRUE(bundle) << bundle.error();
        return bundle ? *bundle : nullptr;
    }

    // Records a failed load and returns null, so callers that go on to use the texture check it
    // first. ASSERT cannot be used here, since it returns without a value.
    static std::shared_ptr<Engine::Texture2D> Get(const AssetBundle& bundle, const char* path) {
        auto texture = TextureCache::Load(bundle, path);
        EXPECT_TRUE(texture) << texture.error();
        return texture ? *texture : nullptr;
    }
};

TEST_F(TextureCacheTest, ASecondLoadInAnyCaseSharesTheDecodedTexture) {
    auto bundle = Open("art.zip");
    auto first = Get(*bundle, "Assets/Art/A.png");
    // Both the folders and the extension differ in case, yet the pointer must be the same and the
    // count stay at one.
    auto second = Get(*bundle, "assets/art/a.PNG");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Width(), 2);
    EXPECT_THAT(std::vector<std::uint8_t>(first->Pixels().begin(), first->Pixels().begin() + 4),
                ElementsAre(255, 0, 0, 255));
    EXPECT_EQ(TextureCache::Count(), 1u);
    EXPECT_EQ(TextureCache::SizeBytes(), kPictureBytes);
}

// Ids, not addresses: a freed texture's address may come back for its fresh decode.
std::uint64_t IdOf(const std::shared_ptr<Engine::Texture2D>& texture) { return texture ? texture->Id() : 0; }

TEST_F(TextureCacheTest, OverTheByteBoundTheLeastRecentlyUsedUnusedPictureGoes) {
    auto bundle = Open("art.zip");
    // Room for two pictures, 32 bytes. A and B fill it, the repeated load makes B the oldest, and
    // C would bring the total to 48, so B goes. IdOf lets go of each texture at the end of its
    // statement, which leaves all of them free to be dropped.
    TextureCache::SetCapacityBytes(2 * kPictureBytes);
    const auto a = IdOf(Get(*bundle, "Assets/Art/A.png"));
    const auto b = IdOf(Get(*bundle, "Assets/Art/B.png"));
    EXPECT_EQ(IdOf(Get(*bundle, "Assets/Art/A.png")), a); // A is now the most recent
    Get(*bundle, "Assets/Art/C.png");
    EXPECT_EQ(TextureCache::Count(), 2u);
    EXPECT_EQ(TextureCache::SizeBytes(), 2 * kPictureBytes);
    EXPECT_EQ(IdOf(Get(*bundle, "Assets/Art/A.png")), a);
    // B went; its reload is a fresh decode, which in turn pushes out the oldest (C).
    EXPECT_NE(IdOf(Get(*bundle, "Assets/Art/B.png")), b);
    EXPECT_EQ(TextureCache::SizeBytes(), 2 * kPictureBytes);
}

TEST_F(TextureCacheTest, APictureInUseIsNeverDroppedAndHitsStayOneCopy) {
    auto bundle = Open("art.zip");
    // With no room at all, only use keeps a picture. A stays because it is held, and C is still in
    // its caller's hands while it is inserted, which makes the two entries counted below.
    TextureCache::SetCapacityBytes(0);
    auto held = Get(*bundle, "Assets/Art/A.png");
    Get(*bundle, "Assets/Art/B.png");
    Get(*bundle, "Assets/Art/C.png"); // its insertion finds B unused and drops it
    EXPECT_EQ(TextureCache::Count(), 2u);
    EXPECT_EQ(Get(*bundle, "Assets/Art/A.png"), held);
    EXPECT_EQ(held->Pixels().size(), kPictureBytes);

    held.reset();
    // Setting the same bound again is what runs the trim.
    TextureCache::SetCapacityBytes(0); // a trim now finds every one unused
    EXPECT_EQ(TextureCache::Count(), 0u);
    EXPECT_EQ(TextureCache::SizeBytes(), 0u);
}

TEST_F(TextureCacheTest, AnUpdatedBundleNeverGetsTheOldPicturesAndAnUnloadDropsThem) {
    auto old = Open("art.zip", 255);
    auto oldTexture = Get(*old, "Assets/Art/A.png");
    // The first bundle is still loaded here. Its A.png and the new one agree in bundle name, file
    // path and asset path, so the cache has to tell the two loaded bundles apart by something
    // else.
    auto updated = Open("art.zip", 7); // same name and path, new content
    auto fresh = Get(*updated, "Assets/Art/A.png");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, oldTexture);
    EXPECT_EQ(fresh->Pixels()[0], 7);
    EXPECT_EQ(TextureCache::Count(), 2u);

    // Only the old bundle's entry goes, from two to one; the updated bundle's picture stays
    // cached.
    old->Unload(false);
    EXPECT_EQ(TextureCache::Count(), 1u);
    EXPECT_EQ(oldTexture->Pixels()[0], 255); // still whole for whoever holds it
    auto afterUnload = TextureCache::Load(*old, "Assets/Art/A.png");
    ASSERT_FALSE(afterUnload);
    EXPECT_THAT(afterUnload.error(), HasSubstr("unloaded"));
}

TEST_F(TextureCacheTest, ABrokenOrMissingPictureIsAnErrorEveryTimeAndKeepsNothing) {
    auto bundle = Open("art.zip");
    for (const char* path : {"Assets/Art/Broken.png", "Assets/Art/Missing.png"}) {
        // The second attempt must fail just like the first: a failed load may not leave an entry
        // that a later load would find.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto texture = TextureCache::Load(*bundle, path);
            EXPECT_FALSE(texture) << path;
            EXPECT_THAT(texture.error(), HasSubstr(path));
        }
    }
    EXPECT_EQ(TextureCache::Count(), 0u);
}

} // namespace
