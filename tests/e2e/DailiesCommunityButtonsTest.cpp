// The dailies hub's community buttons made from the login's community data.
#include "DailiesWiring.h"
#include "SaveLayerManagers.h"

#include "account/TitleData.h"
#include "dailies/DailiesView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

namespace Talvorin {
namespace {

// Four items for four outcomes: a game with a reward, a live stream that gets no button, a game
// with neither title nor message that fails to load, and a show without a reward. The show stands
// last here but first in the button order.
const char* kCommunity = R"({
  "comItems": [
    {"type": 2, "title": "G", "message": "Play with us", "uri": "https://a.example/g", "reward": 1},
    {"type": 3, "title": "L", "uri": "https://a.example/live"},
    {"type": 2, "uri": "https://a.example/broken"},
    {"type": 1, "title": "Watch the show", "uri": "https://a.example/s"}
  ]
})";

class DailiesCommunityButtonsTest : public ::testing::Test {
protected:
    // The managers, the wiring and the title data are all set up before the template is
    // instantiated, so the view meets them from its first moment.
    DailiesCommunityButtonsTest() {
        managers.CreateSaveAndDailyManagers();
        DailiesWiring::Install();
        TitleData::Init({{TitleData::K_DAILIES_BUTTON_ORDER, R"(["CommunityStream","Tarot","CommunityGame"])"},
                         {TitleData::COMMUNITY_INFO_KEY, kCommunity}});
        root = Engine::Templates::Instantiate(DailiesView::kTemplatePath);
        view = root->GetComponent<DailiesView>();
        hub = view->homeView.Get();
    }
    // The title data is static and would otherwise stay in place for the next test in this
    // process. This body runs before the members are destroyed.
    ~DailiesCommunityButtonsTest() override { TitleData::Reset(); }

    // The shown buttons top first, each by its label (the fixed buttons by their object names).
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (auto* child : hub->buttonContainer->children()) {
            // Hidden buttons stay in the container as children, so they are left out here, while
            // childCount further down still counts them.
            if (!child->activeSelf()) {
                continue;
            }
            const auto* label = child->GetComponentInChildren<Engine::TextLabel>(true);
            // The badge object marks a community button even when it is switched off, as it is for
            // an item without a reward.
            const bool community = child->FindChild("rewardsBadge") != nullptr;
            names.push_back(community && label ? label->text() : child->name());
        }
        return names;
    }

    // Declared first, so it is built before the managers and destroyed after them.
    Testing::HeadlessApp app;
    SaveLayerManagers managers;
    Engine::GameObject* root = nullptr;
    DailiesView* view = nullptr;
    DailiesMainView* hub = nullptr;
};

TEST_F(DailiesCommunityButtonsTest, StreamAndGameItemsBecomeHubButtonsInTheirGroups) {
    root->SetActive(true);
    view->Initialize();
    // The configured order decides, not the order of the items: stream, tarot, game.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Watch the show", "tarotButton", "Play with us"}))
        << "no button for the live stream nor the item with nothing to show";
    EXPECT_TRUE(app.Logs().Contains("a community item could not be loaded"));

    // at(0) throws on an empty group, so a missing button fails the test here and is not read past
    // the end.
    auto* game = hub->Group(DailiesButtonTypes::CommunityGame).at(0).Get();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->FindChild("rewardsBadge")->activeSelf());
    // The item's reward of 1 shows as the coin; the key stays hidden.
    EXPECT_TRUE(game->FindChild("rewardsBadge/coin")->activeSelf());
    EXPECT_FALSE(game->FindChild("rewardsBadge/key")->activeSelf());
    // The loading view does not have to be gone at once, so frames are run until it is, up to a
    // limit.
    ASSERT_TRUE(app.RunUntil([&] { return !game->FindChild("loadingView")->activeSelf(); }, 10));
    EXPECT_FALSE(game->FindChild("image")->activeSelf()) << "the item names no picture";

    auto* stream = hub->Group(DailiesButtonTypes::CommunityStream).at(0).Get();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->FindChild("rewardsBadge")->activeSelf());
    stream->GetComponent<Engine::Button>()->Press();
    // The press is checked through the log line that carries the item's own address.
    EXPECT_TRUE(app.Logs().Contains("OpenURL: https://a.example/s"));

    view->Shutdown();
    app.StepFrames(1);
    root->SetActive(true);
    view->Initialize();
    // Five counts the hidden children as well; only three buttons were shown above. Community
    // buttons left over from the first build would raise the number.
    EXPECT_EQ(hub->buttonContainer->childCount(), 5) << "built afresh, no duplicates";
}

} // namespace
} // namespace Talvorin
