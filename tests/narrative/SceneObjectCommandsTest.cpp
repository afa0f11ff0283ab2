// Commands on the scene's named objects: UI fades, interactable and collider switches by
// object and by tag, and their fast forms.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/BoxCollider2D.h"
#include "narrative/Flowchart.h"
#include "narrative/IExecuteFast.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

// Wraps a comma-separated list of command objects, with no trailing comma, as the one block of a
// scene. Mist and Rain share the tag Weather and Sun has none, so a test can tell a switch by tag
// from a switch by object.
std::string Scene(const std::string& commands) {
    return R"({"name": "Objects",
  "objects": [{"name": "Mist", "tag": "Weather", "sprite": "Assets/M.png"},
              {"name": "Rain", "tag": "Weather", "sprite": "Assets/R.png"},
              {"name": "Sun", "sprite": "Assets/S.png"}],
  "flowchart": {"variables": [{"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"},
                              {"key": "upright", "type": "Boolean"}],
    "blocks": [{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
                "commands": [)" +
           commands + "]}]}}";
}

TEST(SceneObjectCommandsTest, CollidersSwitchByObjectAndByTagAndUiFadesWaitWhenAsked) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "SetCollider", "targetTag": "Weather", "activeState": false},
        {"itemId": 3, "type": "SetCollider", "targetObjects": ["Mist"], "activeState": true},
        {"itemId": 4, "type": "FadeUI", "targetObjects": ["Sun"], "duration": 1, "targetAlpha": 0.25},
        {"itemId": 5, "type": "FadeUI", "targetObjects": ["Rain"], "fadeMode": "Color", "targetColor": "#ff000080",
         "duration": 0})"));
    const auto collider = [&](const char* name) {
        return objects.objects.at(name)->GetComponent<Engine::BoxCollider2D>()->enabled();
    };
    const auto image = [&](const char* name) { return objects.objects.at(name)->GetComponent<Engine::Image>(); };
    app.StepFrames(1);
    // The commands run in list order: the tag switch turns Mist and Rain off, then the object
    // switch turns Mist back on. Swapping the two would leave Mist off.
    EXPECT_TRUE(collider("Mist"));
    EXPECT_FALSE(collider("Rain"));
    EXPECT_TRUE(collider("Sun"));                         // no tag
    EXPECT_TRUE(objects.flowchart->HasExecutingBlocks()); // the fade waits
    // One second is 60 steps. The 62 here carry the block past Sun's fade and on to the
    // zero-length fade of Rain, which starts after that wait.
    app.StepFrames(62);
    EXPECT_FALSE(objects.flowchart->HasExecutingBlocks());
    const Engine::Color rain = image("Rain")->color();
    EXPECT_EQ(rain.g, 0.0f);
    // Color mode takes the alpha from the colour text as well: the last byte of #ff000080 is 0x80,
    // or 128, which gives about 0.502.
    EXPECT_NEAR(rain.a, 128 / 255.0f, 0.01f);
    EXPECT_NEAR(image("Sun")->color().a, 0.25f, 0.001f);
}

TEST(SceneObjectCommandsTest, InteractableSwitchesEverySelectableAndTheFastFormsEndAtOnce) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "SetInteractable", "targetObjects": ["Sun"], "interactableState": false},
        {"itemId": 3, "type": "FadeUI", "targetObjects": ["Mist"], "duration": 5, "targetAlpha": 0})"));
    auto& button = objects.objects.at("Sun")->AddComponent<Engine::Button>();
    // Stopped before a frame is stepped, so that the results below come from the fast forms and
    // not from the block's ordinary run.
    objects.flowchart->StopAllBlocks();
    // No frame passes in this loop, so the five-second fade has to reach alpha 0 inside its call.
    // The result of AsExecuteFast is used unchecked: a command added to this list must have a fast
    // form.
    for (const auto& command : objects.flowchart->FindBlock("Start")->CommandList())
        command->AsExecuteFast()->ExecuteFast();
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(objects.objects.at("Mist")->GetComponent<Engine::Image>()->color().a, 0.0f);
}

} // namespace
