// The bot's answers to a scene's own screens, on a small scene: the title button, the reading
// card, the name dialog and the command types it switches off.
#include <gtest/gtest.h>

#include <algorithm>

#include "debug/PlayThroughBotSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "narrative/Block.h"
#include "narrative/Clickable2D.h"
#include "narrative/Flowchart.h"
#include "narrative/View.h"
#include "narrative/commands/FadeToView.h"
#include "narrative/commands/SetInteractable.h"
#include "tests/narrative/StoryTestScene.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/MessageBox.h"
#include "ui/NameDialog.h"

namespace Talvorin {
namespace {

std::string Scene(const std::string& commands) {
    return R"({"name": "Steps",
  "views": [{"name": "ReadingView"}, {"name": "Road"}],
  "objects": [{"name": "TitleCard"}, {"name": "Sun"}],
  "flowchart": {"variables": [{"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"},
                              {"key": "upright", "type": "Boolean"}],
    "blocks": [{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 5},
                "commands": [)" +
           commands + "]}]}}";
}

class PlayThroughBotStepsTest : public UiTest::UiFixture {
protected:
    template <class T>
    T& Command(std::size_t index) {
        auto& list = objects.flowchart->FindBlock("Start")->CommandList();
        return dynamic_cast<T&>(*list.at(index));
    }
    Tessel::SceneObjects objects;
};

// The first target named "title" is clicked even before the command makes it interactable;
// targets without that name, or a title without a button, are left alone.
TEST_F(PlayThroughBotStepsTest, TheTitleTargetIsClickedAtOnce) {
    objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "SetInteractable", "targetObjects": ["Sun", "TitleCard"]},
        {"itemId": 3, "type": "SetInteractable", "targetObjects": ["Sun"]})"));
    auto& title = objects.objects.at("TitleCard")->AddComponent<Engine::Button>();
    objects.objects.at("Sun")->AddComponent<Engine::Button>().onClick.AddListener([] { FAIL(); });
    title.SetInteractable(false);
    int clicks = 0;
    title.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(PlayThroughBotSteps::PressTitleTarget(Command<Tessel::SetInteractable>(0)));
    EXPECT_FALSE(PlayThroughBotSteps::PressTitleTarget(Command<Tessel::SetInteractable>(1)));
    EXPECT_EQ(clicks, 1);
    Engine::Object::DestroyImmediate(&title);
    EXPECT_FALSE(PlayThroughBotSteps::PressTitleTarget(Command<Tessel::SetInteractable>(0)));
}

// Only a "reading" view's card is found, and it is tapped where it stands.
TEST_F(PlayThroughBotStepsTest, TheReadingViewsCardIsTappedAtItsPlace) {
    objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "FadeToView", "targetView": "ReadingView"},
        {"itemId": 3, "type": "FadeToView", "targetView": "Road"})"));
    auto* road = Engine::GameObject::Create("Card", &objects.views.at("Road")->gameObject());
    road->AddComponent<Tessel::Clickable2D>();
    EXPECT_EQ(PlayThroughBotSteps::FindReadingCard(Command<Tessel::FadeToView>(0)), nullptr); // no card yet
    EXPECT_EQ(PlayThroughBotSteps::FindReadingCard(Command<Tessel::FadeToView>(1)), nullptr);

    auto* object = Engine::GameObject::Create("Card", &objects.views.at("ReadingView")->gameObject());
    object->transform().SetPosition({3, -2, 0});
    auto& card = object->AddComponent<Tessel::Clickable2D>();
    std::vector<Engine::GameObject*> clicked;
    card.objectClicked().Subscribe([&](Tessel::Clickable2D& c) { clicked.push_back(&c.gameObject()); });
    Tessel::Clickable2D* found = PlayThroughBotSteps::FindReadingCard(Command<Tessel::FadeToView>(0));
    ASSERT_EQ(found, &card);
    PlayThroughBotSteps::TapCard(*found);
    card.clickEnabled = false;
    PlayThroughBotSteps::TapCard(*found);
    EXPECT_EQ(clicked, std::vector<Engine::GameObject*>{object});
}

// The open dialog is filled and confirmed: the bot's name (capitalized by the name field, as a
// typed one is) and a pronoun set from 1 to 3.
TEST_F(PlayThroughBotStepsTest, TheOpenNameDialogIsFilledAndConfirmed) {
    EXPECT_FALSE(PlayThroughBotSteps::AnswerNameDialog());
    std::vector<PronounSet> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::InitState(seed);
        int closed = 0;
        ASSERT_NE(MessageBox::ShowNameDialog("", PronounSet::None, [&] { ++closed; }), nullptr);
        app.StepFrames(1);
        EXPECT_TRUE(PlayThroughBotSteps::AnswerNameDialog());
        app.StepFrames(1);
        EXPECT_EQ(closed, 1) << seed;
        EXPECT_EQ(wallet->PlayerName(), "Botbotbotbot");
        seen.push_back(wallet->PronounSet());
    }
    for (const PronounSet set : {PronounSet::TheyThem, PronounSet::HeHim, PronounSet::SheHer})
        EXPECT_NE(std::find(seen.begin(), seen.end(), set), seen.end()) << int(set);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), PronounSet::None), seen.end());
}

// Listed types are switched off in every block before they run; a name of no type changes nothing.
TEST_F(PlayThroughBotStepsTest, ListedCommandTypesAreSwitchedOff) {
    objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "SetVariable", "variable": "pronoun", "setOperator": "Assign", "value": 2},
        {"itemId": 3, "type": "FadeToView", "targetView": "Road", "duration": 0},
        {"itemId": 4, "type": "SetVariable", "variable": "pronoun", "setOperator": "Add", "value": 1})"));
    EXPECT_EQ(PlayThroughBotSteps::DisableCommandTypes(*objects.flowchart, {"SetVariable", "NoSuchCommand"}), 2u);
    EXPECT_FALSE(Command<Tessel::Command>(0).Enabled());
    EXPECT_TRUE(Command<Tessel::Command>(1).Enabled());
    app.StepFrames(10);
    EXPECT_EQ(objects.flowchart->GetIntegerVariable("pronoun"), 0);
}

} // namespace
} // namespace Talvorin
