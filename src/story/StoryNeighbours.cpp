#include "story/StoryNeighbours.h"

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

} // namespace

// PENDING(liveops): the games-service achievements.
Seam<IAchievementManager>& StoryNeighbours::Achievements() {
    static auto& seam = Seam<IAchievementManager>::Create<NoAchievements>("Talvorin.StoryNeighbours.Achievements");
    return seam;
}

// The account layer installs the real one.
Seam<IStoryAccountServices>& StoryNeighbours::Account() {
    static auto& seam = Seam<IStoryAccountServices>::Create<NoAccountServices>("Talvorin.StoryNeighbours.Account");
    return seam;
}

} // namespace Talvorin
