/*
 * Keeps the parsed route catalogue and answers other layers' questions from it. Callers reach it
 * through Routes(), which compares the application manager's asset with the one last read and
 * calls Load when they differ; without such an asset it falls back to one from the bundles. Load
 * swaps in new data once it has parsed, so a bad text leaves the old routes in place. The
 * non-story scene list is cached apart from the routes, and a registered reset empties both.
 */
#include "story/StoryCatalogue.h"

#include "story/StoryNeighbours.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/ApplicationManager.h"
#include "core/app/AssetPaths.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "story/BookUtils.h"
#include "story/IllustrationEvent.h"
#include "story/StoryManagers.h"

namespace Talvorin {

namespace {

struct State {
    MasterRouteData routes;
    // Compared by address and not dereferenced, so the asset it came from may be gone.
    const TextAsset* readFrom = nullptr;
    std::string readText;
    std::optional<NonStorySceneList> nonStory;
    std::shared_ptr<TextAsset> fromBundles;
};

State& S() {
    static State state;
    return state;
}

const Engine::ResetRegistration kReset{"Talvorin.StoryCatalogue", [] { S() = State(); }};

// Adds empty routes at the end until there are Characters::Max of them; a longer list is not cut.
void EnsureSevenRoutes(MasterRouteData& data) {
    if (data.routes.size() < std::size_t(Characters::Max))
        data.routes.resize(std::size_t(Characters::Max));
}

} // namespace

MasterRouteData& StoryCatalogue::Routes() {
    State& s = S();
    auto* app = ApplicationManager::Instance();
    if (const auto* asset = app ? app->RouteData().get() : nullptr) {
        // The text is compared too, since the same object can carry new content.
        if (asset != s.readFrom || asset->text != s.readText)
            Load(*asset);
    } else if (!s.fromBundles) {
        // The shipped "misc" installs before the application manager exists to hear of it.
        s.fromBundles = AssetBundleMan::LoadAsset<TextAsset>(AssetPaths::kRouteData);
        // A bundle load that finds nothing leaves fromBundles empty, so the next call tries again.
        if (s.fromBundles)
            Load(*s.fromBundles);
    }
    // Needed when nothing has been loaded, since a fresh State has no routes.
    EnsureSevenRoutes(s.routes);
    return s.routes;
}

bool StoryCatalogue::Load(const TextAsset& asset) {
    State& s = S();
    // Recorded before parsing, so a text that does not parse is not tried again on every Routes()
    // call.
    s.readFrom = &asset;
    s.readText = asset.text;
    auto data = MasterRouteData::FromJson(asset.text);
    if (!data)
        return false;
    EnsureSevenRoutes(*data);
    // Runs on the new data before it replaces the old, so Routes() does not hand out unprocessed
    // tales.
    for (auto& route : data->routes)
        route.ProcessTales();
    // Pointers taken into the old routes do not survive this.
    s.routes = std::move(*data);
    return true;
}

void StoryCatalogue::Set(MasterRouteData data) {
    EnsureSevenRoutes(data);
    for (auto& route : data.routes)
        route.ProcessTales();
    S().routes = std::move(data);
    S().readFrom = nullptr;
    S().readText.clear();
}

const NonStorySceneList& StoryCatalogue::NonStoryScenes() {
    State& s = S();
    if (!s.nonStory) {
        // Set before loading, so the first call settles the list until a reset, even when the
        // asset is missing or unreadable.
        s.nonStory.emplace();
        if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(NonStorySceneList::kAssetPath)) {
            try {
                if (auto list = Serializer::Deserialize<NonStorySceneList>(asset->text))
                    s.nonStory = std::move(*list);
            } catch (const JsonParseError& e) {
                Logger::LogError(std::string("The non-story scene list is not JSON: ") + e.what());
            }
        }
        // Reached with an empty list after a missing, unreadable or empty asset; a list with
        // scenes is used as it stands.
        if (s.nonStory->scenes.empty()) {
            // The built-in scenes are never story scenes, list or no list.
            for (const char* name : {"title", "loading", "mainmenu"}) {
                SceneWrapper scene;
                scene.mName = std::string("Assets/Scenes/") + name + ".scene";
                s.nonStory->scenes.push_back(scene);
            }
        }
    }
    return *s.nonStory;
}

// Positions count from 0: a route with 3 books gives 0, 1 and 2, and no route gives an empty list.
std::vector<std::int32_t> StoryCatalogue::GetRouteBookIndices(Characters character) const {
    std::vector<std::int32_t> result;
    if (const auto* route = Routes().Route(character))
        for (std::size_t i = 0; i < route->books.size(); ++i)
            result.push_back(std::int32_t(i));
    return result;
}

std::vector<std::string> StoryCatalogue::GetRouteTaleScenes(Characters character) const {
    std::vector<std::string> result;
    if (const auto* route = Routes().Route(character))
        for (const auto& tale : route->tales)
            result.push_back(tale.scene.Name());
    return result;
}

std::int32_t StoryCatalogue::GetPrologueHighestVersion() const { return Routes().GetPrologueHighestVersion(); }

std::int32_t StoryCatalogue::GetPrologueCompletedBooks() const {
    auto* app = StoryManagers::App();
    auto* story = StoryManagers::Story();
    // Without the app or story manager no book counts as completed.
    if (!app || !story)
        return 0;
    return BookUtils::GetPrologueCompletedBooks(story->GetSaveData(0), app->PrologueState(), app->ProloguePlayCount());
}

std::int32_t StoryCatalogue::GetPrologueInProgressBook() const {
    auto* app = StoryManagers::App();
    auto* story = StoryManagers::Story();
    if (!app || !story)
        return 0;
    return BookUtils::GetPrologueInProgressBook(story->GetSaveData(0), app->PrologueState());
}

std::size_t StoryCatalogue::GetSpecialSceneUnlockCount() const { return StoryNeighbours::SpecialScenes()->Count(); }

void StoryCatalogue::RecordIllustrationEvent(Characters character, std::int32_t index, std::string_view view) {
    IllustrationEvent event(character, index, view);
    AnalyticsSystem::RecordEvent(event);
}

bool StoryCatalogue::IsSceneType(SceneType sceneType, const std::string& sceneName) {
    switch (sceneType) {
    case SceneType::Prologue: return Routes().ContainsPrologueScene(sceneName);
    case SceneType::CharacterRoute: return Routes().ContainsRouteScene(sceneName);
    case SceneType::Tales: return Routes().ContainsTalesScene(sceneName);
    case SceneType::Special: return StoryNeighbours::SpecialScenes()->ContainsScene(sceneName);
    // Scene types without a case of their own are looked up among the non-story scenes.
    default: return NonStoryScenes().ContainsScene(sceneName);
    }
}

void StoryCatalogue::ReportIllustrationAchievement() {
    StoryNeighbours::Achievements()->AchievementEarned(kIllustrationAchievementId);
}

} // namespace Talvorin
