#include "story/StoryNeighbours.h"

#include "core/bundles/AssetBundleMan.h"

namespace Talvorin {

namespace {

class NoAchievements final : public IAchievementManager {
public:
    void AchievementEarned(const std::string&) override {}
};

class NoAccountServices final : public IStoryAccountServices {
public:
    void RequestSegmentUpdate() override {}
    std::optional<std::string> ReleaseDatesText() override { return std::nullopt; }
};

class ManagedBundles final : public IStoryBundles {
public:
    std::optional<std::vector<AssetBundleManifestData>> Missing(const std::string& bundle) override {
        return AssetBundleMan::GetUnloadedDependenciesForBundle(bundle);
    }
    void Download(std::vector<AssetBundleManifestData> entries, std::function<void()> onSuccess,
                  std::function<void()> onFailure) override {
        AssetBundleMan::BundleDownloadFlowAsync(std::move(entries), std::move(onSuccess), std::move(onFailure));
    }
};

} // namespace

// PENDING(liveops): the games-service achievements.
Seam<IAchievementManager>& StoryNeighbours::Achievements() {
    static auto& seam = Seam<IAchievementManager>::Create<NoAchievements>("Talvorin.StoryNeighbours.Achievements");
    return seam;
}

Seam<IStoryBundles>& StoryNeighbours::Bundles() {
    static auto& seam = Seam<IStoryBundles>::Create<ManagedBundles>("Talvorin.StoryNeighbours.Bundles");
    return seam;
}

// The account layer installs the real one.
Seam<IStoryAccountServices>& StoryNeighbours::Account() {
    static auto& seam = Seam<IStoryAccountServices>::Create<NoAccountServices>("Talvorin.StoryNeighbours.Account");
    return seam;
}

} // namespace Talvorin
