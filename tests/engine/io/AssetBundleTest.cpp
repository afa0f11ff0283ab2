/*
 * Tests opening a zip bundle, finding assets in its index and loading them as text, JSON, images
 * or templates. Tests get their archive from Sample(), which describes the contents, and Write(),
 * which puts it into the fixture's folder; LoadFromFile then yields a bundle or an error value.
 * Two tests spoil the archive: in one the opening must fail, in the other a single entry fails
 * while another still loads. The last ones cover templates, which come from builders registered in
 * the running program and not from the archive, and what remains after Unload.
 */
#include "engine/io/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Files.h"
#include "tests/engine/io/BundleTestSupport.h"
#include "tests/engine/io/IoTestSupport.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using Engine::AssetBundle;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Two RGBA pixels of four bytes each: opaque red, then blue with alpha 128. The partial alpha lets
// the image check notice a decoder that drops the alpha channel or multiplies it into the colour.
std::string PngOf2x1() {
    Engine::ImageData image;
    image.width = 2;
    image.height = 1;
    image.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
    auto png = Engine::ImageData::EncodePng(image);
    return std::string(png->begin(), png->end());
}

class AssetBundleTest : public IoTest::IoFixture {
protected:
    std::string Write(const IoTest::BundleSpec& spec, const std::string& file = "bundle.zip") {
        std::string path = Folder() + "/" + file;
        EXPECT_TRUE(IoTest::WriteBundle(path, spec));
        return path;
    }

    // The scene is also one of the files, while the template path has no file, so the index names
    // something the archive does not hold.
    IoTest::BundleSpec Sample() {
        IoTest::BundleSpec spec;
        spec.name = "core-scenes";
        spec.files = {{"Assets/Foo/Bar.json", R"({"mName":"bar","mCount":3})"},
                      {"Assets/Scenes/Title.json", R"({"objects":[]})"},
                      {"Assets/Art/Dot.png", PngOf2x1()}};
        spec.scenes = {"Assets/Scenes/Title.json"};
        spec.templates = {"Assets/Prefabs/ApplicationManager.prefab"};
        spec.dependencies = {"core", "misc"};
        return spec;
    }
};

TEST_F(AssetBundleTest, ReadsTheIndexAndFindsAssetsInAnyLetterCase) {
    auto loaded = AssetBundle::LoadFromFile(Write(Sample()));
    ASSERT_TRUE(loaded) << loaded.error();
    const AssetBundle& bundle = **loaded;
    EXPECT_EQ(bundle.name(), "core-scenes");
    // The assets come in path order because the spec keeps its files in a map, and the templates
    // follow them.
    EXPECT_THAT(bundle.GetAllAssetNames(),
                ElementsAre("Assets/Art/Dot.png", "Assets/Foo/Bar.json", "Assets/Scenes/Title.json",
                            "Assets/Prefabs/ApplicationManager.prefab"));
    EXPECT_THAT(bundle.GetAllScenePaths(), ElementsAre("Assets/Scenes/Title.json"));
    EXPECT_THAT(bundle.dependencies(), ElementsAre("core", "misc"));

    EXPECT_TRUE(bundle.Contains("assets/foo/bar.json"));
    EXPECT_TRUE(bundle.Contains("ASSETS/FOO/BAR.JSON"));
    EXPECT_TRUE(bundle.Contains("assets/prefabs/applicationmanager.prefab"));
    EXPECT_TRUE(bundle.IsTemplate("assets/prefabs/applicationmanager.prefab"));
    // The extension is part of the name, and the index file itself is not an asset.
    EXPECT_FALSE(bundle.Contains("assets/foo/bar"));
    EXPECT_FALSE(bundle.Contains("bundle.json"));

    auto json = bundle.LoadJson("assets/foo/bar.json");
    ASSERT_TRUE(json) << json.error();
    EXPECT_EQ((*json)["mCount"], 3);
    auto image = bundle.LoadImage("ASSETS/ART/DOT.PNG");
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_THAT(image->pixels, ElementsAre(255, 0, 0, 255, 0, 0, 255, 128));

    EXPECT_FALSE(bundle.LoadBytes("Assets/Foo/Missing.json"));
    EXPECT_FALSE(bundle.LoadBytes("Assets/Prefabs/ApplicationManager.prefab")); // no file behind a template
    // The asset exists in both cases, but its bytes do not fit the requested kind.
    EXPECT_FALSE(bundle.LoadJson("Assets/Art/Dot.png"));
    EXPECT_FALSE(bundle.LoadImage("Assets/Foo/Bar.json"));
}

TEST_F(AssetBundleTest, BrokenArchivesAreErrorValues) {
    std::string good = Write(Sample(), "good.zip");
    auto goodBytes = *Engine::Files::ReadAllBytes(good);
    // A zip is read from the directory at its end, which the first half of the bytes no longer has
    // in full.
    auto half = std::vector<std::uint8_t>(goodBytes.begin(), goodBytes.begin() + goodBytes.size() / 2);

    auto spec = Sample();
    IoTest::BundleSpec noIndex = spec;
    noIndex.writeIndex = false;
    // Bar.json is in the archive and Gone.json is not, so a single absent entry has to fail the
    // whole load.
    const std::string missingAsset = R"({"name":"x","assets":["Assets/Foo/Bar.json","Assets/Gone.json"]})";

    struct Case {
        const char* name;
        // Puts the broken file at the given path; the missing file case writes nothing there.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"missing file", [](const std::string&) {}},
        {"not a zip",
         [](const std::string& p) { ASSERT_TRUE(Engine::Files::WriteAllTextAtomic(p, "hello, not an archive")); }},
        {"empty file", [](const std::string& p) { ASSERT_TRUE(Engine::Files::WriteAllTextAtomic(p, "")); }},
        {"truncated", [&](const std::string& p) { ASSERT_TRUE(Engine::Files::WriteAllBytesAtomic(p, half)); }},
        {"no bundle.json", [&](const std::string& p) { IoTest::WriteBundle(p, noIndex); }},
        {"index not JSON",
         [&](const std::string& p) {
             std::string t = "{nope";
             IoTest::WriteBundle(p, spec, &t);
         }},
        {"index an array",
         [&](const std::string& p) {
             std::string t = "[]";
             IoTest::WriteBundle(p, spec, &t);
         }},
        {"index without name",
         [&](const std::string& p) {
             std::string t = R"({"assets":[]})";
             IoTest::WriteBundle(p, spec, &t);
         }},
        {"assets not a list",
         [&](const std::string& p) {
             std::string t = R"({"name":"x","assets":"a"})";
             IoTest::WriteBundle(p, spec, &t);
         }},
        {"asset not a text",
         [&](const std::string& p) {
             std::string t = R"({"name":"x","assets":[1]})";
             IoTest::WriteBundle(p, spec, &t);
         }},
        {"listed asset missing", [&](const std::string& p) { IoTest::WriteBundle(p, spec, &missingAsset); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh name per case keeps the missing file case truly missing and ties the path in the
        // error text to this case.
        std::string path = Folder() + "/broken-" + std::to_string(n++) + ".zip";
        c.make(path);
        auto loaded = AssetBundle::LoadFromFile(path);
        EXPECT_FALSE(loaded);
        EXPECT_THAT(loaded.error(), HasSubstr(path));
    }
}

TEST_F(AssetBundleTest, DamagedEntryFailsItsLoadOnly) {
    auto spec = Sample();
    // Stored entries keep their bytes as they are, so the run of q can be found in the archive;
    // compressed, it would not appear.
    spec.store = true;
    spec.files["Assets/Foo/Long.txt"] = std::string(4096, 'q');
    std::string path = Write(spec);
    auto bytes = *Engine::Files::ReadAllBytes(path);
    std::string text(bytes.begin(), bytes.end());
    auto at = text.find(std::string(4096, 'q'));
    ASSERT_NE(at, std::string::npos);
    // Offset 2000 lies inside the 4096-byte run, so only this entry's data changes. The directory
    // stays whole and the bundle opens, but the data no longer matches the CRC the zip holds for
    // it, which shows when the entry is read.
    bytes[at + 2000] = 'Q';
    ASSERT_TRUE(Engine::Files::WriteAllBytesAtomic(path, bytes));

    auto loaded = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_FALSE((*loaded)->LoadText("Assets/Foo/Long.txt"));
    EXPECT_TRUE((*loaded)->LoadText("Assets/Foo/Bar.json"));
}

TEST_F(AssetBundleTest, TemplatePathsResolveToRegisteredBuilders) {
    auto loaded = AssetBundle::LoadFromFile(Write(Sample()));
    ASSERT_TRUE(loaded);
    const AssetBundle& bundle = **loaded;
    EXPECT_EQ(bundle.LoadTemplate("Assets/Prefabs/ApplicationManager.prefab"), nullptr);
    EXPECT_EQ(ErrorCount(), 1); // listed, but nothing registered

    Engine::Templates::Register("Assets/Prefabs/ApplicationManager.prefab", [](Engine::GameObject&) {});
    // The lower-case request finds the builder registered in mixed case, and the object's name
    // keeps the letter case of the registered path, without folder or extension.
    Engine::GameObject* prototype = bundle.LoadTemplate("assets/prefabs/applicationmanager.prefab");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->name(), "ApplicationManager");
    // A registered builder the bundle does not list is not this bundle's.
    Engine::Templates::Register("Assets/Prefabs/Other.prefab", [](Engine::GameObject&) {});
    EXPECT_EQ(bundle.LoadTemplate("Assets/Prefabs/Other.prefab"), nullptr);
    EXPECT_EQ(bundle.LoadTemplate("Assets/Foo/Bar.json"), nullptr);
}

TEST_F(AssetBundleTest, UnloadClosesTheBundleAndTellsTheHooks) {
    auto loaded = AssetBundle::LoadFromFile(Write(Sample()));
    ASSERT_TRUE(loaded);
    std::vector<std::pair<std::string, bool>> heard;
    // Keeps the arguments of each call, so the size check below shows that the second Unload stays
    // silent and the pair shows that the first one's flag is passed on.
    AssetBundle::AddUnloadHook([&](const AssetBundle& b, bool all) { heard.emplace_back(b.name(), all); });
    (*loaded)->Unload(true);
    (*loaded)->Unload(false); // already unloaded: nothing more
    EXPECT_FALSE((*loaded)->isLoaded());
    EXPECT_FALSE((*loaded)->LoadText("Assets/Foo/Bar.json"));
    EXPECT_TRUE((*loaded)->Contains("Assets/Foo/Bar.json")); // the index stays readable
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("core-scenes"), true));
}

} // namespace
