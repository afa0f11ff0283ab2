/*
 * Checks that the story JSON files in the source tree parse into the three data types and hold
 * what the screens look up by character. One test reads the real files through ShippedText, one
 * feeds each parser malformed text, and one runs the rule that turns an illustration name into a
 * book bundle.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "story/GrimoireCharacterData.h"
#include "story/MemoryData.h"
#include "story/StoryMenuData.h"

using namespace Talvorin;

namespace {

// Reads from the source tree, not from a built bundle. A file that can't be opened yields an empty
// string with no error here, so callers check the parsed result.
std::string ShippedText(const std::string& path) {
    std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StoryAssetsTest, TheShippedAssetsCoverEveryCharacterAndTheGalleries) {
    auto pages = GrimoireCharacterData::FromJson(ShippedText(GrimoireCharacterData::kAssetPath));
    ASSERT_TRUE(pages);
    // The loop stops before Max, the end marker, for which GetInfo gives null as checked below.
    for (int c = int(Characters::Kesh); c < int(Characters::Max); ++c) {
        const auto* info = pages->GetInfo(static_cast<Characters>(c));
        ASSERT_NE(info, nullptr) << c;
        EXPECT_FALSE(info->characterName.empty());
        EXPECT_FALSE(info->characterImages.empty());
        EXPECT_FALSE(info->banner.IsEmptyName());
    }
    EXPECT_EQ(pages->GetInfo(Characters::Kesh)->characterName, "KESH");
    EXPECT_EQ(pages->GetInfo(Characters::Max), nullptr);

    auto memories = MemoryData::FromJson(ShippedText(MemoryData::kAssetPath));
    ASSERT_TRUE(memories);
    const auto* kesh = memories->GetData(Characters::Kesh);
    ASSERT_NE(kesh, nullptr);
    ASSERT_EQ(kesh->sprites.size(), 2u);
    EXPECT_EQ(kesh->sprites[0].illustration.Name(), "Assets/Art/Memories/kesh_bk06_1.png");
    EXPECT_EQ(MemoryData::IllustrationBundle(kesh->sprites[0].illustration.Name()), "book06");
    EXPECT_EQ(memories->GetData(Characters::Vilme)->sprites.size(), 1u);
    EXPECT_EQ(memories->GetData(Characters::Corvan)->sprites.size(), 1u);
    EXPECT_EQ(memories->GetData(Characters::Tharro), nullptr);

    auto ring = StoryMenuData::FromJson(ShippedText(StoryMenuData::kAssetPath));
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->characterButtons.size(), 6u);
    EXPECT_EQ(ring->characterButtons.front().character, Characters::Kesh);
    EXPECT_EQ(ring->characterButtons.back().character, Characters::Dravo);
}

TEST(StoryAssetsTest, ABrokenAssetReadsAsNothing) {
    EXPECT_FALSE(GrimoireCharacterData::FromJson("{\"info\": 3"));
    EXPECT_FALSE(MemoryData::FromJson("{\"data\": \"none\"}"));
    EXPECT_FALSE(StoryMenuData::FromJson("[1, 2"));
}

TEST(StoryAssetsTest, AnIllustrationNamesItsBookBundleOrNone) {
    // The two digits after _bk pick the bundle, with or without folder, index and ending. Anything
    // else in their place, such as 0x or ../x, gives no bundle, so odd text never ends up in a
    // bundle name.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"kesh_bk06_1", "book06"},       {"Assets/Art/Memories/corvan_bk21_3.png", "book21"},
        {"kesh_bk06", "book06"},         {"kesh", std::nullopt},
        {"kesh_b", std::nullopt},        {"kesh_bk0x_1", std::nullopt},
        {"kesh_bk../x_1", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [name, bundle] : cases)
        EXPECT_EQ(MemoryData::IllustrationBundle(name), bundle) << name;
}

} // namespace
