// The scene's objects by kind, as read and built, and the sprite, object, control and audio
// commands on them.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "narrative/Flowchart.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

constexpr const char* kObjects = R"(
  {"name": "Mist", "sprite": "Assets/Mist.png", "x": 10, "order": 3, "color": "#ff000080"},
  {"name": "Lantern", "active": false},
  {"name": "Panel", "kind": "Image", "sprite": "Assets/Panel.png", "x": 5, "y": -7},
  {"name": "Title", "kind": "Text", "parent": "Panel", "text": "Hello", "color": "#00ff00"},
  {"name": "Go", "kind": "Button", "parent": "Panel", "text": "Go"},
  {"name": "Sound", "kind": "Toggle", "isOn": true, "text": "Sound", "order": 30},
  {"name": "Speed", "kind": "Slider", "minValue": 1, "maxValue": 5, "value": 2},
  {"name": "Name", "kind": "InputField", "text": "Ada"},
  {"name": "Bell", "kind": "AudioSource", "clip": "Assets/Bell.ogg", "volume": 0.5, "loop": true},
  {"name": "Card", "clickable2D": {"clickEnabled": false, "hoverCursor": "Assets/Hand.png"},
   "draggable2D": {"returnDuration": 0.25, "useEventSystem": false}})";

std::string Scene(const std::string& commands, const std::string& objects = kObjects) {
    return R"({"name": "Objects", "objects": [)" + objects + R"(],
  "flowchart": {"variables": [{"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"},
                              {"key": "upright", "type": "Boolean"}, {"key": "flag", "type": "Boolean"}],
    "blocks": [{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
                "commands": [)" +
           commands + "]}]}}";
}

TEST(ObjectCommandsTest, ObjectKindsReadWithTheirFieldsAndDefaults) {
    const auto read = Engine::SceneFileReader::Read(Scene(""), "Objects.json");
    ASSERT_TRUE(read) << read.error;
    const auto& list = read.document->objects;
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].kind, "Sprite");
    EXPECT_EQ(list[0].order, 3);
    EXPECT_FALSE(list[1].order);
    EXPECT_EQ(list[3].parent, "Panel");
    EXPECT_EQ(list[6].value, 2.0f);
    EXPECT_EQ(list[7].kind, "InputField");
    EXPECT_EQ(list[8].clip, "Assets/Bell.ogg");
    ASSERT_TRUE(list[9].clickable2D && list[9].draggable2D);
    EXPECT_FALSE(list[9].clickable2D->clickEnabled);
    EXPECT_TRUE(list[9].clickable2D->useEventSystem);
    EXPECT_EQ(list[9].clickable2D->hoverCursor, "Assets/Hand.png");
    EXPECT_TRUE(list[9].draggable2D->dragEnabled);
    EXPECT_FALSE(list[9].draggable2D->useEventSystem);
    EXPECT_EQ(list[9].draggable2D->returnDuration, 0.25f);
    EXPECT_FALSE(list[8].clickable2D);
}

TEST(ObjectCommandsTest, BrokenObjectsAreRefusedNamingObjectAndField) {
    struct Case {
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A", "kind": "Sprit"})",
         R"(objects "A": field "kind": expected Sprite, Image, Text, Button, Toggle, Slider, InputField or AudioSource)"},
        {R"({"name": "A", "kind": "Text", "size": 3})", R"(objects[0]: unknown field "size")"},
        {R"({"name": "A", "kind": "Text", "isOn": true})", R"(objects "A": field "isOn": not used by a Text object)"},
        {R"({"name": "A", "clip": "Assets/B.ogg"})", R"(objects "A": field "clip": not used by a Sprite object)"},
        {R"({"name": "A", "kind": "Text", "parent": "B"}, {"name": "B"})",
         R"(objects "A": field "parent": unknown object "B" (a parent is listed first))"},
        {R"({"name": "A", "parent": "A"})", R"(objects "A": field "parent": unknown object "A")"},
        {R"({"name": "A", "x": "left"})", R"(objects[0]: field "x": expected a number)"},
        {R"({"name": "A", "order": 1.5})", R"(objects[0]: field "order": expected a 32-bit integer)"},
        {R"({"name": "A", "kind": "Toggle", "isOn": 1})", R"(objects[0]: field "isOn": expected a boolean)"},
        {R"({"name": "A", "color": "red"})", R"(objects "A": field "color": expected "#rrggbb" or "#rrggbbaa")"},
        {R"({"name": "A", "kind": "Slider", "minValue": 2, "maxValue": 1})",
         R"(objects "A": field "maxValue": must not be below minValue)"},
        {R"({"name": "A", "kind": "Slider", "value": 3})",
         R"(objects "A": field "value": must be from minValue to maxValue)"},
        {R"({"name": "A", "kind": "AudioSource", "volume": 2})", R"(objects "A": field "volume": expected 0 to 1)"},
        {R"({"name": "A", "kind": "AudioSource", "clip": "Sounds/B.ogg"})",
         R"(objects "A": field "clip": content path "Sounds/B.ogg" must begin with "Assets/")"},
        {R"({"name": "A", "kind": "AudioSource", "clip": "Assets/Gone.ogg"})",
         R"(objects "A": field "clip": missing asset "Assets/Gone.ogg")"},
        {R"({"name": "A", "clickable2D": {"clickEnabled": true, "cursor": "x"}})",
         R"(objects "A", clickable2D: unknown field "cursor")"},
        {R"({"name": "A", "draggable2D": {"returnDuration": -1}})",
         R"(objects "A", draggable2D: field "returnDuration": must not be below 0)"},
        {R"({"name": "A", "draggable2D": {"hoverCursor": "Assets/Gone.png"}})",
         R"(objects "A", draggable2D: field "hoverCursor": missing asset "Assets/Gone.png")"},
    };
    Engine::SceneCheckContext context;
    context.assetExists = [](std::string_view path) { return path.find("Gone") == std::string_view::npos; };
    for (const Case& c : cases) {
        const auto read = Engine::SceneFileReader::Read(Scene("", c.object), "Objects.json", context);
        ASSERT_FALSE(read) << c.object;
        EXPECT_NE(read.error.find(std::string("Objects.json: ") + c.message), std::string::npos)
            << read.error << "\n  expected: " << c.message;
    }
}

TEST(ObjectCommandsTest, EachKindBuildsItsComponentsAndIsFoundByName) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(""));
    ASSERT_TRUE(objects.flowchart);
    // Today's pictures keep their form: full-screen on a canvas of their own under the stages.
    Engine::Image* mist = objects.sprites.at("Mist");
    EXPECT_EQ(mist->gameObject().GetComponent<Engine::Canvas>()->sortingOrder, 3);
    EXPECT_NEAR(mist->color().a, 128 / 255.0f, 0.01f);
    EXPECT_EQ(objects.objects.at("Lantern")->activeSelf(), false);
    EXPECT_FALSE(objects.sprites.count("Lantern")); // no picture, a bare object

    Engine::Image* panel = objects.images.at("Panel");
    EXPECT_EQ(panel->gameObject().GetComponent<Engine::Canvas>()->sortingOrder, 9);
    EXPECT_EQ(panel->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition(), (Engine::Vector2{5, -7}));
    // A child in its parent's rect, on the parent's canvas.
    Engine::TextLabel* title = objects.texts.at("Title");
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->color().g, 1.0f);
    EXPECT_EQ(title->transform().parent(), &panel->transform());
    EXPECT_FALSE(title->gameObject().GetComponent<Engine::Canvas>());
    EXPECT_EQ(objects.buttons.at("Go")->transform().parent(), &panel->transform());

    Engine::Toggle* sound = objects.toggles.at("Sound");
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(sound->gameObject().GetComponent<Engine::Canvas>()->sortingOrder, 30);
    Engine::Slider* speed = objects.sliders.at("Speed");
    EXPECT_EQ(speed->minValue(), 1.0f);
    EXPECT_EQ(speed->maxValue(), 5.0f);
    EXPECT_EQ(speed->value(), 2.0f);
    EXPECT_EQ(objects.inputFields.at("Name")->text(), "Ada");

    Engine::AudioSource* bell = objects.audioSources.at("Bell");
    ASSERT_TRUE(bell->clip());
    EXPECT_EQ(bell->volume(), 0.5f);
    EXPECT_TRUE(bell->loop());
    app.StepFrames(2);
    EXPECT_FALSE(bell->isPlaying()); // only the scene's audio commands play it
}

} // namespace
