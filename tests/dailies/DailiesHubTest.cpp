/*
 * Builds the dailies view from its template and checks which buttons the hub shows, in which order
 * and with which dots. SetUp installs the managers and the save as services before the template is
 * instantiated. Open then publishes a configuration, activates the root and initializes the view,
 * and Shutdown ends that visit so that Open can run again on the same objects. Community buttons
 * come from a maker function that the test supplies, which lets it count the calls and let one
 * fail. The parser for the button order is tested on its own, without a view.
 */
#include <gtest/gtest.h>

#include "dailies/DailiesConfig.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/DefaultDailiesConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

class FakeItem final : public ICommunityItem {
public:
    explicit FakeItem(CommunityContentType type) : mType(type) {}
    CommunityContentType Type() const override { return mType; }

private:
    CommunityContentType mType;
};

class DailiesHubTest : public DailiesTest {
protected:
    void SetUp() override {
        // Has to come first: it creates appSave, which the next lines dereference.
        DailiesTest::SetUp();
        tarot = std::make_unique<DailyTarotManager>(*appSave, sessionSave);
        fortune = std::make_unique<DailyFortuneManager>(*appSave);
        // The services get plain pointers, and the fixture keeps ownership of both managers and
        // the save.
        DailiesServices::Install({tarot.get(), fortune.get(), appSave.get(), nullptr});
        DailiesTemplates::RegisterAll();
        root = Engine::Templates::Instantiate(DailiesView::kTemplatePath);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use view and
        // hub without checking them.
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<DailiesView>();
        ASSERT_NE(view, nullptr);
        hub = view->homeView.Get();
    }
    void Open(std::vector<DailiesButtonTypes> order, std::vector<std::shared_ptr<const ICommunityItem>> items = {}) {
        // The configuration must be current before Initialize, or the view would be set up with
        // the one from the visit before.
        DailiesConfig::SetCurrent(std::make_shared<DailiesConfig>(std::move(order), std::move(items)));
        root->SetActive(true);
        view->Initialize();
    }
    // The shown children of the container, top first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (auto* child : hub->buttonContainer->children()) {
            // Hidden groups stay in the container as inactive children, so they have to be
            // filtered out here.
            if (child->activeSelf()) {
                names.push_back(child->name());
            }
        }
        return names;
    }

    std::unique_ptr<DailyTarotManager> tarot;
    std::unique_ptr<DailyFortuneManager> fortune;
    Engine::GameObject* root = nullptr;
    DailiesView* view = nullptr;
    DailiesMainView* hub = nullptr;
};

TEST_F(DailiesHubTest, TheConfiguredOrderShowsAndHidesTheGroups) {
    using T = DailiesButtonTypes;
    struct Case {
        std::vector<T> order;
        std::vector<std::string> shown;
    } cases[] = {
        {{T::Tarot, T::WheelOfFortune, T::Amorvane}, {"tarotButton", "wheelOfFortuneButton", "amorvaneButton"}},
        {{T::Amorvane, T::Tarot, T::WheelOfFortune}, {"amorvaneButton", "tarotButton", "wheelOfFortuneButton"}},
        {{T::Tarot, T::WheelOfFortune}, {"tarotButton", "wheelOfFortuneButton"}},
        {{T::Tarot, T::Tarot, T::WheelOfFortune}, {"tarotButton", "wheelOfFortuneButton"}},
    };
    // The same view goes through all cases, so each also shows that nothing is left over from the
    // one before. Leaving Amorvane out hides its button, and naming Tarot twice still shows it
    // once.
    for (const auto& c : cases) {
        Open(c.order);
        EXPECT_EQ(Shown(), c.shown);
        view->Shutdown();
    }
    // One event per visit: four cases opened the view four times.
    EXPECT_EQ(Named("visited").size(), 4u);
    EXPECT_EQ(Named("visited")[0].Attr("view"), "Dailies");
}

TEST_F(DailiesHubTest, DotsShowWhatWaitsAndATapHidesOne) {
    Open(DefaultDailiesConfig().ButtonOrder());
    EXPECT_TRUE(hub->tarotButton->IsHighlighted());
    EXPECT_TRUE(hub->wheelOfFortuneButton->IsHighlighted());
    int opened = 0;
    hub->tarotButton->onClick.AddListener([&](bool) { ++opened; });
    hub->tarotButton->Click();
    // The tap hides only the dot. The tarot itself is still waiting, which is why the dot is back
    // after the next Open.
    EXPECT_FALSE(hub->tarotButton->IsHighlighted());
    EXPECT_EQ(opened, 1);
    view->Shutdown();

    // Changed between two visits, so the next Open has to read the save again to drop the wheel's
    // dot.
    appSave->SetFortuneRedeemed();
    Open(DefaultDailiesConfig().ButtonOrder());
    EXPECT_FALSE(hub->wheelOfFortuneButton->IsHighlighted());
    EXPECT_TRUE(hub->tarotButton->IsHighlighted()) << "recomputed at each set-up";
}

TEST_F(DailiesHubTest, CommunityButtonsAreBuiltAfreshAndAFailedOneLeavesNoButton) {
    int built = 0;
    std::vector<std::string> prefabs;
    DailiesServices::SetCommunityButtonMaker(
        [&](const ICommunityItem& item, const Engine::GameObject& prefab, Engine::GameObject& container) {
            // Counted before the name is built, so buttons are numbered from 1 and the game item
            // is the third call.
            ++built;
            prefabs.push_back(prefab.name());
            auto* button = Engine::GameObject::Create("community" + std::to_string(built), &container);
            if (item.Type() == CommunityContentType::Games && built == 3) {
                // Destroyed at once, so the container no longer holds it when the children are
                // listed.
                Engine::Object::DestroyImmediate(button); // its item failed to load
                // The cast gives both returns the same pointer type, which the deduced return type
                // of the lambda requires.
                return static_cast<Engine::GameObject*>(nullptr);
            }
            return button;
        });
    using T = DailiesButtonTypes;
    const std::vector<std::shared_ptr<const ICommunityItem>> items = {
        std::make_shared<FakeItem>(CommunityContentType::Stream),
        std::make_shared<FakeItem>(CommunityContentType::Stream),
        std::make_shared<FakeItem>(CommunityContentType::Games),
        std::make_shared<FakeItem>(CommunityContentType::LiveStream)};
    Open({T::CommunityStream, T::Tarot, T::WheelOfFortune, T::Amorvane}, items);
    // Four items lead to three calls: two streams and one game. The game's button fails, so only
    // community1 and community2 are shown.
    EXPECT_EQ(built, 3) << "no button for a live stream";
    EXPECT_EQ(prefabs,
              (std::vector<std::string>{"streamButtonPrefab", "streamButtonPrefab", "communityGameButtonPrefab"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"community1", "community2", "tarotButton", "wheelOfFortuneButton",
                                                 "amorvaneButton"}));
    view->Shutdown();
    // Lets a frame pass, so that a removal put off to the end of a frame is done before the
    // children are counted.
    app->StepFrames(1);
    // Starts the numbering again, so the game item is the third call on this visit too and fails
    // as before.
    built = 0;
    Open({T::CommunityStream, T::Tarot, T::WheelOfFortune, T::Amorvane}, items);
    EXPECT_EQ(hub->Group(T::CommunityStream).size(), 2u) << "no duplicates after returning";
    // Two stream buttons and three fixed ones. Unlike Shown, this count includes inactive
    // children, so a hidden leftover would make it fail.
    EXPECT_EQ(hub->buttonContainer->childCount(), 5);
    // The maker refers to built and prefabs, which end with this test, so it must not stay
    // installed.
    DailiesServices::SetCommunityButtonMaker({});
}

TEST(DailiesConfigTest, ButtonOrderParse) {
    using T = DailiesButtonTypes;
    const std::vector<T> byDefault = {T::Amorvane, T::Tarot, T::WheelOfFortune};
    EXPECT_EQ(DailiesConfig::ParseButtonOrder(R"(["Tarot","WheelOfFortune"])"),
              (std::vector<T>{T::Tarot, T::WheelOfFortune}));
    // An empty list and null both mean the default order, while the bad inputs below give no
    // value. Names are case-sensitive, and one wrong element rejects the whole list.
    EXPECT_EQ(DailiesConfig::ParseButtonOrder("[]"), byDefault);
    EXPECT_EQ(DailiesConfig::ParseButtonOrder("null"), byDefault);
    for (const char* bad : {R"(["tarot"])", R"(["Tarot", 3])", R"({"a":1})", "not json"}) {
        EXPECT_FALSE(DailiesConfig::ParseButtonOrder(bad)) << bad;
    }
}

} // namespace
