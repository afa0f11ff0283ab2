/*
 * Gives the story layer one shared seam for each outside service. Each accessor creates its seam
 * on the first call, together with a default implementation that answers until another is
 * installed. Most defaults are inert, so callers need no null checks of their own for an absent
 * layer; the bundle seam instead starts out with the working bundle manager behind it.
 */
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
    // No value, rather than empty text, tells the caller that no dates are known.
    std::optional<std::string> ReleaseDatesText() override { return std::nullopt; }
};

class NoSpecialScenes final : public ISpecialScenes {
public:
    // Agrees with ContainsScene: an empty list holds no scene.
    std::size_t Count() override { return 0; }
    bool ContainsScene(const std::string&) override { return false; }
};

class ManagedBundles final : public IStoryBundles {
public:
    std::optional<std::vector<AssetBundleManifestData>> Missing(const std::string& bundle) override {
        // The optional is passed on as it comes, so no value and an empty list stay distinct for
        // the caller.
        return AssetBundleMan::GetUnloadedDependenciesForBundle(bundle);
    }
    void Download(std::vector<AssetBundleManifestData> entries, std::function<void()> onSuccess,
                  std::function<void()> onFailure) override {
        // The parameters are this function's own copies, so moving them on spares a second copy of
        // the list and callbacks.
        AssetBundleMan::BundleDownloadFlowAsync(std::move(entries), std::move(onSuccess), std::move(onFailure));
    }
};

} // namespace

// The live-operations layer installs the games-service achievements.
Seam<IAchievementManager>& StoryNeighbours::Achievements() {
    // The static reference is bound once, on the first call, so the seam is there even for code
    // that asks during static initialisation. The accessors below work the same way.
    static auto& seam = Seam<IAchievementManager>::Create<NoAchievements>("Talvorin.StoryNeighbours.Achievements");
    return seam;
}

// The dailies' trinket list, installed by the composition root.
Seam<ISpecialScenes>& StoryNeighbours::SpecialScenes() {
    static auto& seam = Seam<ISpecialScenes>::Create<NoSpecialScenes>("Talvorin.StoryNeighbours.SpecialScenes");
    return seam;
}

// The live-operations layer installs its set-up (StoryHomeSetup::Service()'s) here.
Seam<IStoryHomeSetup>& StoryNeighbours::HomeSetup() {
    static auto& seam = Seam<IStoryHomeSetup>::Create<NullStoryHomeSetup>("Talvorin.StoryNeighbours.HomeSetup");
    return seam;
}

// The live-operations layer installs the video ads and the cross-promotion.
Seam<IStoryHomeLiveOps>& StoryNeighbours::HomeLiveOps() {
    static auto& seam = Seam<IStoryHomeLiveOps>::Create<NullStoryHomeLiveOps>("Talvorin.StoryNeighbours.HomeLiveOps");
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
