// Every template the game registers and every asset the core and the screens load by path
// is offered by a bundle of the content build.
#include "GameWiring.h"

#include "core/app/AssetPaths.h"
#include "core/app/CoreScenes.h"
#include "narrative/StoryView.h"
#include "story/BioTemplate.h"
#include "ui/UIAssetPaths.h"
#include "ui/WidgetAssetPaths.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/Templates.h"
#include "engine/io/AssetBundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Talvorin {
namespace {

namespace fs = std::filesystem;

// Checks that the paths the game registers as templates or lists as loaded assets can be found in
// the bundles of the content build. The bundles are opened first and held by shared pointers while
// the test asks them about each path; one bundle that offers a path is enough. Paths without a
// bundle are gathered, so a single run reports them together.
std::vector<std::shared_ptr<Engine::AssetBundle>> BuiltBundles() {
    const char* binary = std::getenv("MIRELO_BINARY_DIR");
    fs::path folder = fs::path(binary ? binary : ".") / "content-out" / "bundles";
    std::vector<std::shared_ptr<Engine::AssetBundle>> bundles;
    std::error_code ec;
    // With an error code the iterator does not throw on a missing folder but yields nothing, and
    // the caller's check for an empty list reports the lack of a build.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        auto bundle = Engine::AssetBundle::LoadFromFile(entry.path().string());
        // A bundle that fails to open is reported and left out, while the others are still loaded.
        EXPECT_TRUE(bundle.ok()) << entry.path();
        if (bundle)
            bundles.push_back(*bundle);
    }
    return bundles;
}

TEST(AssetPathsTest, EveryTemplateAndLoadedAssetIsInABuiltBundle) {
    Testing::HeadlessApp app;
    auto bundles = BuiltBundles();
    ASSERT_FALSE(bundles.empty()) << "no content build";

    // The registrations the program makes before its first scene.
    GameWiring::Install();
    CoreScenes::Register();

    std::vector<std::string> missing;
    const auto templates = Engine::Templates::Paths();
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(templates.empty());
    for (const auto& path : templates) {
        bool offered = false;
        for (const auto& bundle : bundles)
            offered = offered || bundle->IsTemplate(path);
        if (!offered)
            missing.push_back("template " + path +
                              ": no bundle offers it; add the path to the \"templates\" list of "
                              "the bundle that ships it in content/bundles.json");
    }

    std::vector<std::string_view> assets(AssetPaths::kLoaded.begin(), AssetPaths::kLoaded.end());
    assets.insert(assets.end(), UIAssetPaths::kLoaded.begin(), UIAssetPaths::kLoaded.end());
    assets.insert(assets.end(), WidgetAssetPaths::kLoaded.begin(), WidgetAssetPaths::kLoaded.end());
    assets.insert(assets.end(), BioTemplate::kLoaded.begin(), BioTemplate::kLoaded.end());
    assets.insert(assets.end(), Tessel::StoryView::kLoaded.begin(), Tessel::StoryView::kLoaded.end());
    // Containing the path is enough for an asset, whereas a template above must also be marked as
    // one by its bundle.
    for (auto path : assets) {
        bool offered = false;
        for (const auto& bundle : bundles)
            offered = offered || bundle->Contains(path);
        if (!offered)
            missing.push_back("asset " + std::string(path) +
                              ": no bundle holds it; add the file under content/bundles/<bundle>/ with this path, "
                              "or mend the constant in core/app/AssetPaths.h or ui/UIAssetPaths.h");
    }
    // The streamed lambda runs only when the expectation fails, so the list is not built on a
    // passing run.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string list;
        for (const auto& m : missing)
            list += m + "\n";
        return list;
    }();
}

} // namespace
} // namespace Talvorin
