#pragma once
// The route catalogue the game reads: parsed from the application manager's catalogue asset,
// read again whenever that asset is replaced (the "misc" install). It answers the save layer's
// and the core's questions about story content.

#include <memory>
#include <string>

#include "core/seams/IStorySceneTypes.h"
#include "save/ISaveCatalogue.h"
#include "story/MasterRouteData.h"
#include "story/NonStorySceneList.h"

namespace Talvorin {

struct TextAsset;
class SaveFileManager;
class AppSaveFileManager;

class StoryCatalogue final : public ISaveCatalogue, public IStorySceneTypes {
public:
    // The live catalogue; empty (seven empty routes) until an asset has been read.
    static MasterRouteData& Routes();
    // Replaces the catalogue from an asset's text; a text that does not read keeps the old one.
    static bool Load(const TextAsset& asset);
    // Tests and benchmarks set the catalogue directly.
    static void Set(MasterRouteData data);
    static const NonStorySceneList& NonStoryScenes();

    std::vector<std::int32_t> GetRouteBookIndices(Characters character) const override;
    std::vector<std::string> GetRouteTaleScenes(Characters character) const override;
    std::int32_t GetPrologueHighestVersion() const override;
    std::int32_t GetPrologueCompletedBooks() const override;
    std::int32_t GetPrologueInProgressBook() const override;
    std::size_t GetSpecialSceneUnlockCount() const override;
    static constexpr const char* kIllustrationAchievementId = "achievement_illustration_unlocked";
    void ReportIllustrationAchievement() override;
    void RecordIllustrationEvent(Characters character, std::int32_t index, std::string_view view) override;

    bool IsSceneType(SceneType sceneType, const std::string& sceneName) override;
};

} // namespace Talvorin
