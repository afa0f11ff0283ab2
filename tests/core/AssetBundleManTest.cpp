/*
 * Checks how the bundle manager picks a manifest, registers bundles and resolves paths, references
 * and dependencies. The fixture owns a headless app and points the streaming assets at the shipped
 * bundles. Most tests then call InitBundles, while the registering tests hand over small archives
 * written on the spot. A stored manifest or cached archive has to be in place before InitBundles,
 * because the tests look at the choice made in that call. Results are read back through the
 * manager's static calls and the app's log.
 */
#include "CoreTestSupport.h"

#include "core/app/AppVersionInfo.h"
#include "core/app/ApplicationManager.h"
#include "core/app/CoreScenes.h"
#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleConst.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/AssetBundleWrapper.h"
#include "core/bundles/ResourceWrapper.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

namespace Talvorin {
namespace {

// The manifest entry and the cached archive must share this hash, since the cache entry is named
// "extra_" plus the hash.
constexpr const char* kExtraHash = "00112233445566778899aabbccddeeff";

class AssetBundleManTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;

    void SetUp() override {
        CoreTest::UseShippedBundles();
        CoreScenes::Register();
    }

    void InitBundles() {
        auto* host = Engine::GameObject::Create("@AssetBundles");
        AssetBundleMan::Init(&host->AddComponent<AssetBundleBehaviour>());
    }

    // Returned by value, so a caller can edit its own copy. The result of Read is used without a
    // check, so the built-in text has to parse.
    static AssetBundleManifestPlus BuiltIn() {
        return *AssetBundleManifestPlus::Read(AssetBundleConst::kDefaultManifest(), "built-in");
    }

    // The built-in manifest at another build, with one more bundle "extra".
    static void StoreManifestWithExtra(int build, std::uint32_t extraFlags) {
        auto manifest = BuiltIn();
        manifest.build = build;
        manifest.hash = "ffeeddccbbaa99887766554433221100";
        // Dependency lists hold positions in this array, so the entry goes at the end, where it
        // leaves the existing positions valid.
        manifest.data.emplace_back("extra", 0u, kExtraHash, std::vector<std::int32_t>{}, extraFlags, 100);
        Engine::PlayerPrefs::SetString(AssetBundleConst::kManifestKey, AssetBundleManifestPlus::Write(manifest));
    }

    static IoTest::BundleSpec Extra() {
        IoTest::BundleSpec spec;
        spec.name = "extra";
        spec.files["Assets/Extra/Note.json"] = R"({"text":"hello"})";
        return spec;
    }

    // Both archives hold Assets/Shared/Data.json, which is the clash under test, while the other
    // file and the scene carry the bundle's name. The bundle comes back opened but not yet
    // registered.
    static std::shared_ptr<Engine::AssetBundle> MakeBundle(const std::string& folder, const std::string& name,
                                                           const std::string& sharedText) {
        IoTest::BundleSpec spec;
        spec.name = name;
        spec.files["Assets/Shared/Data.json"] = sharedText;
        spec.files["Assets/" + name + "/Own.json"] = "{}";
        spec.files["Assets/Scenes/" + name + "Scene.json"] = "{}";
        spec.scenes = {"Assets/Scenes/" + name + "Scene.json"};
        std::string path = folder + "/" + name + ".zip";
        IoTest::WriteBundle(path, spec);
        return Engine::AssetBundle::LoadFromFile(path).value();
    }
};

TEST_F(AssetBundleManTest, WithoutStoredManifestTheBuiltInOneIsCurrentAndShippedBundlesLoad) {
    InitBundles();
    EXPECT_EQ(AssetBundleMan::Manifest().Build(), 11452);
    const auto& loaded = AssetBundleMan::LoadedBundles();
    // Together with the three names below, the size proves that nothing else was loaded.
    EXPECT_EQ(loaded.size(), 3u);
    for (const char* name : {"core", "core-scenes", "misc"})
        EXPECT_TRUE(loaded.count(name)) << name;

    auto* prefab = AssetBundleMan::LoadPrefab(ApplicationManager::kTemplatePath);
    ASSERT_NE(prefab, nullptr);
    // The same pointer for a lower-case path shows that lookups ignore case and yield one prefab.
    EXPECT_EQ(AssetBundleMan::LoadPrefab("assets/prefabs/applicationmanager.prefab"), prefab);
    EXPECT_NE(AssetBundleMan::LoadPrefabWithComponent<ApplicationManager>(ApplicationManager::kTemplatePath), nullptr);
    EXPECT_TRUE(AssetBundleMan::IsAssetLoaded("ASSETS/APPDATA/TUNING/APPTUNINGDATA.ASSET"));
    EXPECT_TRUE(AssetBundleMan::LoadAsset<TextAsset>("Assets/appdata/Tuning/AppTuningData.asset"));
    EXPECT_FALSE(AssetBundleMan::LoadAsset<TextAsset>("Assets/nothing/here.json"));
}

TEST_F(AssetBundleManTest, StoredManifestIsChosenByBuildAndCachedRequiredBundles) {
    struct Case {
        const char* what;
        int build;
        bool cacheExtra;
        int expectedBuild;
    };
    // A stored manifest wins only with a higher build and its required bundles in the cache: 20000
    // beats 11452 when "extra" is cached, and falls back to 11452 when it is not.
    const Case cases[] = {
        {"higher build, required bundle cached", 20000, true, 20000},
        {"higher build, required bundle missing", 20000, false, 11452},
        {"equal build", 11452, true, 11452},
    };
    for (const auto& c : cases) {
        // Each case needs an app of its own, because the second expects "extra" to be missing
        // right after the first has cached it.
        Testing::HeadlessApp run;
        CoreTest::UseShippedBundles();
        StoreManifestWithExtra(c.build, 4u);
        if (c.cacheExtra)
            CoreTest::CacheBundle(Extra(), kExtraHash);
        InitBundles();
        EXPECT_EQ(AssetBundleMan::Manifest().Build(), c.expectedBuild) << c.what;
        // With equal builds the number cannot tell which manifest was taken, but only the stored
        // one lists "extra".
        EXPECT_EQ(AssetBundleMan::LoadedBundles().count("extra") == 1, c.expectedBuild == 20000) << c.what;
    }
}

TEST_F(AssetBundleManTest, DamagedCachedBundleIsSkippedAndEvicted) {
    // Flags 0 leave "extra" not required, so the manifest is still taken although the bundle fails
    // to open.
    StoreManifestWithExtra(20000, 0u);
    std::string path = CoreTest::CacheBundle(Extra(), kExtraHash);
    ASSERT_TRUE(Engine::Files::WriteAllTextAtomic(path, "not an archive any more"));
    // The cache still reports the overwritten file as present, so the damage can only show up when
    // the bundle is opened.
    ASSERT_TRUE(
        Engine::BundleCache::IsVersionCached(std::string("extra_") + kExtraHash, Engine::Hash128::Parse(kExtraHash)));

    InitBundles();
    EXPECT_EQ(AssetBundleMan::Manifest().Build(), 20000);
    EXPECT_FALSE(AssetBundleMan::LoadedBundles().count("extra"));
    EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("core"));
    EXPECT_GE(app.Logs().Count(Engine::LogType::Error, "extra_"), 1);
    EXPECT_FALSE(
        Engine::BundleCache::IsVersionCached(std::string("extra_") + kExtraHash, Engine::Hash128::Parse(kExtraHash)));
}

TEST_F(AssetBundleManTest, DuplicatePathsAndUnregistering) {
    auto first = MakeBundle(app.DataPath(), "alpha", R"({"from":"alpha"})");
    auto second = MakeBundle(app.DataPath(), "beta", R"({"from":"beta"})");
    // InitBundles is not called here, so these two are the only bundles the manager holds.
    AssetBundleMan::RegisterBundle(first);
    AssetBundleMan::RegisterBundle(second);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Multiple assets named assets/shared/data.json found!"), 1);
    // The broader search also gives one, so the paths that differ between the bundles raised no
    // message.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Multiple"), 1);
    EXPECT_EQ(AssetBundleMan::LoadAsset<TextAsset>("Assets/Shared/Data.json")->text, R"({"from":"beta"})");
    // Scenes are keyed by lower-case file name without folder or extension:
    // Assets/Scenes/alphaScene.json becomes "alphascene".
    EXPECT_TRUE(AssetBundleMan::SceneMap().count("alphascene"));

    EXPECT_FALSE(AssetBundleMan::UnregisterBundle("gamma", false));
    EXPECT_EQ(AssetBundleMan::LoadedBundles().size(), 2u);

    // The path the second bundle served goes back to the first, which still holds it.
    EXPECT_TRUE(AssetBundleMan::UnregisterBundle("beta", false));
    ASSERT_TRUE(AssetBundleMan::LoadAsset<TextAsset>("Assets/Shared/Data.json"));
    EXPECT_EQ(AssetBundleMan::LoadAsset<TextAsset>("Assets/Shared/Data.json")->text, R"({"from":"alpha"})");
    EXPECT_FALSE(AssetBundleMan::IsAssetLoaded("Assets/beta/Own.json"));
    EXPECT_FALSE(AssetBundleMan::SceneMap().count("betascene"));
    EXPECT_TRUE(AssetBundleMan::IsAssetLoaded("Assets/alpha/Own.json"));
}

TEST_F(AssetBundleManTest, UnregisteringAnEarlierBundleLeavesTheLaterOnesKeys) {
    auto first = MakeBundle(app.DataPath(), "alpha", R"({"from":"alpha"})");
    auto second = MakeBundle(app.DataPath(), "beta", R"({"from":"beta"})");
    AssetBundleMan::RegisterBundle(first);
    AssetBundleMan::RegisterBundle(second);
    // The shared path already belongs to "beta", so removing "alpha" must not take that key away.
    EXPECT_TRUE(AssetBundleMan::UnregisterBundle("alpha", false));
    ASSERT_TRUE(AssetBundleMan::LoadAsset<TextAsset>("Assets/Shared/Data.json"));
    EXPECT_EQ(AssetBundleMan::LoadAsset<TextAsset>("Assets/Shared/Data.json")->text, R"({"from":"beta"})");
}

TEST_F(AssetBundleManTest, AssetReferences) {
    InitBundles();
    struct Case {
        const char* path;
        const char* name;
    };
    // The name is what follows the resources folder, matched in any case, without the extension:
    // "Assets/Art/resources/Sub/Icon.png" gives "Sub/Icon". A leading dot is not taken as an
    // extension, and a path without such a folder gives an empty name.
    const Case cases[] = {
        {"Assets/Resources/AppVersionInfo.asset", "AppVersionInfo"},
        {"Assets/Art/resources/Sub/Icon.png", "Sub/Icon"},
        {"Assets/RESOURCES/.hidden", ".hidden"},
        {"Assets/Art/Icons/Coin.png", ""},
    };
    for (const auto& c : cases) {
        AppVersionInfoWrapper wrapper;
        wrapper.mName = c.path;
        EXPECT_EQ(wrapper.Name(), c.name) << c.path;
    }

    AppVersionInfoWrapper version;
    version.mName = "Assets/Resources/AppVersionInfo.asset";
    auto info = version.GetInstance();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, "2.42");

    AppVersionInfoWrapper missing;
    missing.mName = "Assets/Resources/Nope.asset";
    EXPECT_FALSE(missing.GetInstance());
    // The text has to match the logged spelling exactly, and it ends with the shortened name, not
    // the full path.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning,
                               "ReferenceWrapper::LoadResources() - Unabled to load resource at :Nope"),
              1);

    SpriteBundleWrapper coin;
    coin.mName = "Assets/Art/Icons/Coin.png";
    // Unlike the wrapper above, which gives an empty name for this path, this one keeps the whole
    // path.
    EXPECT_EQ(coin.Name(), "Assets/Art/Icons/Coin.png");
    auto sprite = coin.GetInstance();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "Coin");
    EXPECT_TRUE(SpriteBundleWrapper().IsEmptyName());

    EXPECT_TRUE(AssetBundleMan::TryFindAsset<Engine::Font>(0, "dejavusans"));
    EXPECT_FALSE(AssetBundleMan::TryFindAsset<Engine::Font>(0, "NoSuchFont"));
}

TEST_F(AssetBundleManTest, UnloadedDependenciesOfABundle) {
    InitBundles();
    auto missing = AssetBundleMan::GetUnloadedDependenciesForBundle("book07-scenes");
    ASSERT_TRUE(missing);
    std::vector<std::string> names;
    for (const auto& entry : *missing)
        names.push_back(entry.Name());
    // The bundle itself counts as unloaded and comes last, after the bundles it depends on.
    EXPECT_EQ(names, (std::vector<std::string>{"book06", "book07", "book07-scenes"}));
    EXPECT_TRUE(AssetBundleMan::GetUnloadedDependenciesForBundle("core")->empty());
    // An unknown name gives no list at all, whereas a loaded bundle such as "core" gives an empty
    // one.
    EXPECT_FALSE(AssetBundleMan::GetUnloadedDependenciesForBundle("book99-scenes"));
}

} // namespace
} // namespace Talvorin
