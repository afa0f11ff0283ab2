// The scene's objects by kind, as read and built, and the sprite, object, control and audio
// commands on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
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
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "narrative/Flowchart.h"
#include "narrative/IExecuteFast.h"
#include "narrative/MusicManager.h"
#include "narrative/StoryServices.h"
#include "narrative/Variable.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"
#include "ui/SFXManager.h"

namespace {

// The objects shared by most tests here. Their order matters in two ways: a parent has to stand
// before its children, and the reading test picks entries by index, so a new object belongs at the
// end and changes the expected count of 10.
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

// Wraps commands and objects into a full scene text. The Start block waits for no frames, so its
// commands begin in the first step. The variables cover the types that the commands below read or
// write, and those given no value serve as defaults: flag, for one, starts out false.
std::string Scene(const std::string& commands, const std::string& objects = kObjects) {
    return R"({"name": "Objects", "objects": [)" + objects + R"(],
  "flowchart": {"variables": [{"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"},
                              {"key": "upright", "type": "Boolean"}, {"key": "flag", "type": "Boolean"},
                              {"key": "spawned", "type": "Object"}],
    "blocks": [{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
                "commands": [)" +
           commands + "]}]}}";
}

// Reads the text without building anything. No check context is passed, so the asset paths needn't
// exist.
TEST(ObjectCommandsTest, ObjectKindsReadWithTheirFieldsAndDefaults) {
    const auto read = Engine::SceneFileReader::Read(Scene(""), "Objects.json");
    ASSERT_TRUE(read) << read.error;
    const auto& list = read.document->objects;
    ASSERT_EQ(list.size(), 10u);
    // Mist names no kind: a missing kind reads as Sprite.
    EXPECT_EQ(list[0].kind, "Sprite");
    EXPECT_EQ(list[0].order, 3);
    // A missing order stays unset instead of becoming 0, so the two can be told apart.
    EXPECT_FALSE(list[1].order);
    EXPECT_EQ(list[3].parent, "Panel");
    EXPECT_EQ(list[6].value, 2.0f);
    EXPECT_EQ(list[7].kind, "InputField");
    EXPECT_EQ(list[8].clip, "Assets/Bell.ogg");
    // Both settings are optional parts of an object and have to be present before the lines below
    // look inside them.
    ASSERT_TRUE(list[9].clickable2D && list[9].draggable2D);
    EXPECT_FALSE(list[9].clickable2D->clickEnabled);
    // Left out in the text, so this is the default. The draggable2D part of the same object turns
    // its own useEventSystem off, which shows that the two are read separately.
    EXPECT_TRUE(list[9].clickable2D->useEventSystem);
    EXPECT_EQ(list[9].clickable2D->hoverCursor, "Assets/Hand.png");
    EXPECT_TRUE(list[9].draggable2D->dragEnabled);
    EXPECT_FALSE(list[9].draggable2D->useEventSystem);
    EXPECT_EQ(list[9].draggable2D->returnDuration, 0.25f);
    EXPECT_FALSE(list[8].clickable2D);
}

// The messages name the object in two ways. An unknown field or a value of the wrong JSON type is
// reported by position, as objects[0]; a value of the right type that breaks a rule is reported by
// the object's name.
TEST(ObjectCommandsTest, BrokenObjectsAreRefusedNamingObjectAndField) {
    struct Case {
        // Goes into the objects list as it stands, so one case can hold two objects, as the one
        // with a child listed before its parent does.
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A", "kind": "Sprit"})",
         R"(objects "A": field "kind": expected Sprite, Image, Text, Button, Toggle, Slider, InputField, AudioSource or Camera)"},
        {R"({"name": "A", "kind": "Text", "width": 3})", R"(objects[0]: unknown field "width")"},
        {R"({"name": "A", "kind": "Text", "size": 3})", R"(objects "A": field "size": not used by a Text object)"},
        {R"({"name": "A", "kind": "Camera", "size": 0})", R"(objects "A": field "size": expected more than 0)"},
        {R"({"name": "A", "kind": "Camera", "sprite": "Assets/B.png"})",
         R"(objects "A": field "sprite": not used by a Camera object)"},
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
    // Paths containing "Gone" count as missing and others as present. The cases with different
    // asset paths therefore fail for the reason they are about, not for a missing file.
    context.assetExists = [](std::string_view path) { return path.find("Gone") == std::string_view::npos; };
    for (const Case& c : cases) {
        const auto read = Engine::SceneFileReader::Read(Scene("", c.object), "Objects.json", context);
        // Stops the test at the first text that is accepted, since there would be no error to
        // compare.
        ASSERT_FALSE(read) << c.object;
        // The message has to follow the file name directly, but the error may go on after it.
        EXPECT_NE(read.error.find(std::string("Objects.json: ") + c.message), std::string::npos)
            << read.error << "\n  expected: " << c.message;
    }
}

// Looks each object up in the map for its kind and checks its components, its place in the
// hierarchy and its starting values.
TEST(ObjectCommandsTest, EachKindBuildsItsComponentsAndIsFoundByName) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(""));
    ASSERT_TRUE(objects.flowchart);
    // Today's pictures keep their form: full-screen on a canvas of their own under the stages.
    Engine::Image* mist = objects.sprites.at("Mist");
    // The order goes to the canvas above the picture, not to the picture itself.
    EXPECT_EQ(mist->transform().parent()->gameObject().GetComponent<Engine::Canvas>()->sortingOrder, 3);
    // The last two digits of #ff000080 are the alpha: 0x80 is 128, and 128/255 is about 0.502.
    EXPECT_NEAR(mist->color().a, 128 / 255.0f, 0.01f);
    EXPECT_EQ(objects.objects.at("Lantern")->activeSelf(), false);
    EXPECT_FALSE(objects.sprites.count("Lantern")); // no picture, a bare object

    Engine::Image* panel = objects.images.at("Panel");
    // Panel gives no order, so this is what the build assigns; Sound below gives 30 and gets it.
    EXPECT_EQ(panel->transform().parent()->gameObject().GetComponent<Engine::Canvas>()->sortingOrder, 9);
    EXPECT_EQ(panel->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition(), (Engine::Vector2{5, -7}));
    // A child in its parent's rect, on the parent's canvas.
    Engine::TextLabel* title = objects.texts.at("Title");
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->color().g, 1.0f);
    EXPECT_EQ(title->transform().parent(), &panel->transform());
    // Without a canvas of its own, the text is drawn with its parent's. A separate one would give
    // it an order of its own, apart from the panel.
    EXPECT_FALSE(title->gameObject().GetComponent<Engine::Canvas>());
    EXPECT_EQ(objects.buttons.at("Go")->transform().parent(), &panel->transform());

    Engine::Toggle* sound = objects.toggles.at("Sound");
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(sound->transform().parent()->gameObject().GetComponent<Engine::Canvas>()->sortingOrder, 30);
    Engine::Slider* speed = objects.sliders.at("Speed");
    EXPECT_EQ(speed->minValue(), 1.0f);
    EXPECT_EQ(speed->maxValue(), 5.0f);
    EXPECT_EQ(speed->value(), 2.0f);
    EXPECT_EQ(objects.inputFields.at("Name")->text(), "Ada");

    Engine::AudioSource* bell = objects.audioSources.at("Bell");
    ASSERT_TRUE(bell->clip());
    EXPECT_EQ(bell->volume(), 0.5f);
    EXPECT_TRUE(bell->loop());
    // Gives a source that starts by itself the time to do so before the check.
    app.StepFrames(2);
    EXPECT_FALSE(bell->isPlaying()); // only the scene's audio commands play it
    // A control on a canvas of its own keeps its size: the canvas is the screen, not the control.
    EXPECT_EQ(sound->GetComponent<Engine::RectTransform>()->rect().width, 80.0f);
}

// Steps until the start block ends; the frames it took, the first (which starts it) included.
int FramesUntilDone(Testing::HeadlessApp& app, Tessel::Flowchart& flowchart) {
    // The first step is outside the loop because before it the block hasn't started, and the loop
    // would end at once with nothing run.
    app.StepFrames(1);
    int frames = 1;
    // The cap of 600 frames, 10 seconds, turns a block that doesn't end into a wrong count instead
    // of an endless test.
    while (flowchart.HasExecutingBlocks() && frames < 600) {
        app.StepFrames(1);
        ++frames;
    }
    // A block that finishes in its first frame gives 1, so the count is at least 1.
    return frames;
}

// Items 2 to 6 finish in the first frame, and the half-second fade of item 7 then holds back items
// 8 and 9. The checks are split along that line.
TEST(ObjectCommandsTest, SpriteCommandsFadeShowSwapAndOrderPictures) {
    Testing::HeadlessApp app;
    std::vector<std::string> loaded;
    Tessel::StoryServices services;
    // Stands in for the picture loader: it notes each path and returns a new sprite, or null for
    // the one path meant to fail. As each call gives a different sprite, equal pointers later mean
    // one load was shared.
    services.loadSprite = [&loaded](const std::string& path) {
        loaded.push_back(path);
        return path == "Assets/Broken.png" ? nullptr : std::make_shared<Engine::Sprite>();
    };
    // Set before the scene is built, so pictures loaded by the build go through it too.
    Tessel::StoryServices::Set(services);
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "ShowSprite", "spriteRenderer": "Mist", "_visible": false, "affectChildren": false},
        {"itemId": 3, "type": "ShowSprite", "spriteRenderer": "Veil", "_visible": "flag"},
        {"itemId": 4, "type": "SetSprite", "spriteRenderers": ["Mist", "Veil"], "sprite": "Assets/Fog.png"},
        {"itemId": 5, "type": "SetUIImage", "images": ["Panel"], "sprite": "Assets/Board.png"},
        {"itemId": 6, "type": "SetSpriteOrder", "targetSprites": ["Mist"], "orderInLayer": 42},
        {"itemId": 7, "type": "FadeSprite", "spriteRenderer": "Mist", "_duration": 0.5, "_targetColor": "#0000ff"},
        {"itemId": 8, "type": "FadeSprite", "spriteRenderer": "Veil", "_duration": 0, "_targetColor": "#00000000"},
        {"itemId": 9, "type": "SetSprite", "spriteRenderers": ["Veil"], "sprite": "Assets/Broken.png"})",
                                          std::string(kObjects) + R"(,
        {"name": "Veil", "sprite": "Assets/Veil.png"},
        {"name": "Lace", "kind": "Image", "parent": "Veil", "sprite": "Assets/Lace.png"})"));
    ASSERT_TRUE(objects.flowchart);
    Engine::Image* mist = objects.sprites.at("Mist");
    Engine::Image* veil = objects.sprites.at("Veil");
    // Marks where the build's own loads end; what follows in the list was asked for by the
    // commands.
    const auto fogBefore = loaded.size();
    // Kept to show that the first SetSprite really replaces the picture.
    const auto veilPicture = veil->sprite();
    app.StepFrames(1);
    EXPECT_FALSE(mist->enabled());
    // Its _visible names the variable flag, which is false at this point, so the picture is
    // hidden.
    EXPECT_FALSE(veil->enabled());
    EXPECT_FALSE(objects.images.at("Lace")->enabled()); // a child, with affectChildren on
    // Fog.png appears once although two pictures receive it. Broken.png isn't there yet because
    // its command stands behind the fade.
    EXPECT_EQ(std::vector<std::string>(loaded.begin() + long(fogBefore), loaded.end()),
              (std::vector<std::string>{"Assets/Fog.png", "Assets/Board.png"}));
    EXPECT_EQ(mist->sprite(), veil->sprite());
    EXPECT_NE(veil->sprite(), veilPicture);
    EXPECT_TRUE(objects.images.at("Panel")->sprite());
    // The command changes the order of the picture's canvas, from the 3 given in the scene to 42.
    EXPECT_EQ(mist->transform().parent()->gameObject().GetComponent<Engine::Canvas>()->sortingOrder, 42);
    // The fade waits its half second; the one after it takes no time.
    EXPECT_TRUE(objects.flowchart->HasExecutingBlocks());
    const int frames = FramesUntilDone(app, *objects.flowchart);
    // 0.5 s are 30 frames. The tolerance of 2 leaves room for the frame that starts the block and
    // the one that ends it.
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_EQ(mist->color().b, 1.0f);
    EXPECT_EQ(mist->color().r, 0.0f);
    // The zero-length fade is given an eight-digit colour whose alpha is 00, so the picture ends
    // fully transparent.
    EXPECT_EQ(veil->color().a, 0.0f);
    // A picture that does not load is logged and keeps the one there.
    EXPECT_EQ(loaded.back(), "Assets/Broken.png");
    EXPECT_TRUE(app.Logs().Contains("SetSprite: picture Assets/Broken.png did not load"));
    // Both still hold the Fog.png sprite, so the failed load didn't put null or another picture on
    // Veil.
    EXPECT_EQ(veil->sprite(), mist->sprite());
}

// The same command is tried twice: in the block without waiting, and then through its fast form.
TEST(ObjectCommandsTest, FadeSpriteFastFormAndNoWaitContinueAtOnce) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "FadeSprite", "spriteRenderer": "Mist", "_duration": 2, "_targetColor": "#00ff00",
         "waitUntilFinished": false},
        {"itemId": 3, "type": "Wait", "_duration": 0})"));
    app.StepFrames(1);
    EXPECT_FALSE(objects.flowchart->HasExecutingBlocks());
    Engine::Image* mist = objects.sprites.at("Mist");
    // Mist starts pure red. One frame into a 2-second fade is 1/120 of the way, so green has
    // reached about 0.008.
    EXPECT_LT(mist->color().g, 0.1f); // still on its way
    // The fade is the block's first command. AsExecuteFast gives the fast interface, which has to
    // be there before the call below.
    auto* fast = objects.flowchart->FindBlock("Start")->CommandList()[0]->AsExecuteFast();
    ASSERT_TRUE(fast);
    // Puts the final colour in place during the call; no frame is stepped before the checks, and
    // the fade begun above is still unfinished.
    fast->ExecuteFast();
    EXPECT_EQ(mist->color().g, 1.0f);
    EXPECT_EQ(mist->color().r, 0.0f);
}

// Two copies and two removals, all issued in the first frame. The delayed removal runs on after
// the block has ended.
TEST(ObjectCommandsTest, SpawnedCopiesGoWhereToldAndDestroyWaitsItsDelay) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "SpawnObject", "_sourceObject": "Go", "_spawnPosition": [30, 40], "_spawnRotation": 90,
         "_newlySpawnedObject": "spawned"},
        {"itemId": 3, "type": "SpawnObject", "_sourceObject": "Lantern", "_parentTransform": "Card"},
        {"itemId": 4, "type": "Destroy", "_targetGameObject": "Bell", "delay": 0.5},
        {"itemId": 5, "type": "Destroy", "_targetGameObject": "Sound"})"));
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
    // pointer would dangle.
    const Engine::Ref<Engine::GameObject> bell(objects.objects.at("Bell"));
    const Engine::Ref<Engine::GameObject> sound(objects.objects.at("Sound"));
    Engine::GameObject* panel = objects.objects.at("Panel");
    // Taken before the step, because the count is also the index at which the copy will appear.
    const std::size_t panelChildren = panel->transform().childCount();
    app.StepFrames(1);
    EXPECT_FALSE(objects.flowchart->HasExecutingBlocks()); // all four continue in one frame
    // Under the source's own parent, at the position, turned.
    ASSERT_EQ(panel->transform().childCount(), panelChildren + 1);
    // A new child is added at the end, so the old count is its index.
    Engine::GameObject* copy = &panel->transform().GetChild(int(panelChildren)).gameObject();
    EXPECT_NE(copy, objects.objects.at("Go"));
    EXPECT_TRUE(copy->GetComponent<Engine::Button>());
    EXPECT_EQ(copy->GetComponent<Engine::RectTransform>()->anchoredPosition(), (Engine::Vector2{30, 40}));
    EXPECT_NEAR(copy->transform().localEulerAngles().z, 90, 0.01f);
    // Lantern's copy goes under the parent named by the command instead of beside its source.
    EXPECT_EQ(objects.objects.at("Card")->transform().childCount(), 1);
    // The variable receives the copy, not the source, as the added "(Clone)" shows.
    EXPECT_EQ(std::get<Tessel::ObjectValue>(objects.flowchart->GetVariable("spawned")->Value()).name, "Go(Clone)");
    EXPECT_FALSE(sound); // at the end of its frame
    EXPECT_TRUE(bell);
    // 21 frames since the start, 0.35 s, are within the 0.5 s delay; 15 more make 36 frames, or
    // 0.6 s.
    app.StepFrames(20);
    EXPECT_TRUE(bell);
    app.StepFrames(15);
    EXPECT_FALSE(bell);
}

// WaitFrames lets the destruction take effect first, so the commands after it meet an object that
// is really gone. SetVariable comes last and is reached when each of them has continued.
TEST(ObjectCommandsTest, CommandsOnADestroyedObjectDoNothingAndContinue) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "Destroy", "_targetGameObject": "Title"},
        {"itemId": 3, "type": "WaitFrames", "frameCount": 2},
        {"itemId": 4, "type": "SetActive", "targetGameObject": "Title", "activeState": false},
        {"itemId": 5, "type": "FadeUI", "targetObjects": ["Title"], "duration": 0},
        {"itemId": 6, "type": "SetInteractable", "targetObjects": ["Title"], "interactableState": false},
        {"itemId": 7, "type": "SetCollider", "targetObjects": ["Title"], "activeState": false},
        {"itemId": 8, "type": "SetText", "targetTextObject": "Title", "text": "Gone"},
        {"itemId": 9, "type": "SetVariable", "variable": "flag", "value": true})"));
    app.StepFrames(5);
    EXPECT_TRUE(std::get<bool>(objects.flowchart->GetVariable("flag")->Value()));
    EXPECT_FALSE(objects.flowchart->HasExecutingBlocks());
}

// The slider is asked for 9 while its range ends at 5, and the toggle is switched off before its
// state is read back into flag.
TEST(ObjectCommandsTest, ControlsAreSetAndReadAndTheirListenersHear) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "SetSliderValue", "slider": "Speed", "value": 9},
        {"itemId": 3, "type": "SetToggleState", "toggle": "Sound", "value": false},
        {"itemId": 4, "type": "GetToggleState", "toggle": "Sound", "toggleState": "flag"})"));
    // Starts as the opposite of the expected result, so the false at the end can come from
    // GetToggleState alone.
    objects.flowchart->GetVariable("flag")->SetValue(true);
    // The two starting values differ from the expected ones, so a listener that isn't called fails
    // the test.
    float heardValue = 0;
    bool heardOn = true;
    objects.sliders.at("Speed")->onValueChanged.AddListener([&](float v) { heardValue = v; });
    objects.toggles.at("Sound")->onValueChanged.AddListener([&](bool on) { heardOn = on; });
    app.StepFrames(1);
    EXPECT_EQ(objects.sliders.at("Speed")->value(), 5.0f); // kept in its range
    // Listeners get the value after it was limited to the range, not the 9 that was asked for.
    EXPECT_EQ(heardValue, 5.0f);
    EXPECT_FALSE(objects.toggles.at("Sound")->isOn());
    EXPECT_FALSE(heardOn);
    EXPECT_EQ(std::get<bool>(objects.flowchart->GetVariable("flag")->Value()), false);
}

// Runs one command per case on Bell, which the scene gives volume 0.5 and loop on, and compares
// the source once fades are over.
TEST(ObjectCommandsTest, ControlAudioPlaysFadesPausesAndStopsASceneSource) {
    struct Case {
        const char* command;
        bool playing;
        // The state afterwards: PlayOnce switches off the loop that the scene turned on, while
        // ChangeVolume leaves it as it was.
        bool loop;
        float volume;
        int waitFrames; // about; -1: continues in the first frame
    };
    const Case cases[] = {
        {R"("control": "PlayLoop", "startVolume": 0, "endVolume": 0.8, "fadeDuration": 0.5, "waitUntilFinished": true)",
         true, true, 0.8f, 30},
        {R"("control": "PlayLoop", "endVolume": 0.3, "fadeDuration": 0.5)", true, true, 0.3f, -1},
        // A once-played clip (a bare run's clips last 1 s) is waited for to its end.
        {R"("control": "PlayOnce", "startVolume": 1, "endVolume": 1, "fadeDuration": 0, "waitUntilFinished": true)",
         false, false, 1.0f, 60},
        {R"("control": "ChangeVolume", "startVolume": 0.2, "endVolume": 0.6, "fadeDuration": 0, "waitUntilFinished": true)",
         false, true, 0.6f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new app for each case, so sound and fades from one don't reach the next.
        Testing::HeadlessApp app;
        auto objects = StoryTest::Build(
            Scene(std::string(R"({"itemId": 2, "type": "ControlAudio", "_audioSource": "Bell", )") + c.command + "}"));
        Engine::AudioSource* bell = objects.audioSources.at("Bell");
        const int frames = FramesUntilDone(app, *objects.flowchart);
        if (c.waitFrames < 0)
            EXPECT_EQ(frames, 1);
        else
            EXPECT_NEAR(frames, c.waitFrames, 2);
        // Matters for the case that doesn't wait: its block ends in frame 1 while the 30-frame
        // fade goes on, and 41 frames are past its end.
        app.StepFrames(40); // any fade has ended
        EXPECT_EQ(bell->isPlaying(), c.playing);
        EXPECT_EQ(bell->loop(), c.loop);
        EXPECT_NEAR(bell->volume(), c.volume, 0.001f);
    }
}

// The fade towards the pause begins after about 30 frames and ends after about 60, so the checks
// at 25, 40 and 70 frames fall before, within and after it.
TEST(ObjectCommandsTest, PausingAndStoppingALoopHappenWhenItsFadeEnds) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "ControlAudio", "_audioSource": "Bell", "control": "PlayLoop", "fadeDuration": 0},
        {"itemId": 3, "type": "Wait", "_duration": 0.5},
        {"itemId": 4, "type": "ControlAudio", "_audioSource": "Bell", "control": "PauseLoop", "endVolume": 0,
         "fadeDuration": 0.5},
        {"itemId": 5, "type": "Wait", "_duration": 1},
        {"itemId": 6, "type": "ControlAudio", "_audioSource": "Bell", "control": "StopLoop", "endVolume": 0.5,
         "fadeDuration": 0})"));
    Engine::AudioSource* bell = objects.audioSources.at("Bell");
    app.StepFrames(25);
    EXPECT_TRUE(bell->isPlaying());
    // PlayLoop without an endVolume goes to full volume, not to the 0.5 that the scene gives the
    // source.
    EXPECT_EQ(bell->volume(), 1.0f);
    app.StepFrames(15);
    EXPECT_TRUE(bell->isPlaying()); // still fading out
    EXPECT_GT(bell->volume(), 0.0f);
    EXPECT_LT(bell->volume(), 1.0f);
    // 70 frames in all: the fade has ended, while the second Wait still keeps StopLoop from
    // running.
    app.StepFrames(30);
    EXPECT_FALSE(bell->isPlaying());
    EXPECT_EQ(bell->volume(), 0.0f);
    // Called to step through the rest of the second Wait and the StopLoop behind it.
    EXPECT_EQ(FramesUntilDone(app, *objects.flowchart) > 0, true);
    EXPECT_FALSE(bell->isPlaying());
    // StopLoop applies its endVolume too, even though the source is already silent and paused.
    EXPECT_EQ(bell->volume(), 0.5f);
    EXPECT_EQ(bell->time(), 0.0f); // stopped, not paused
}

// The mute is switched on before the scene exists, so it has to reach a source that is created
// later.
TEST(ObjectCommandsTest, SceneAudioSourcesAreSoundEffectsTheSoundToggleMutes) {
    Testing::HeadlessApp app;
    auto& sounds = Engine::GameObject::Create("SFXManager")->AddComponent<Talvorin::SFXManager>();
    sounds.MuteSFX(true);
    auto objects = StoryTest::Build(Scene(""));
    Engine::AudioSource* bell = objects.audioSources.at("Bell");
    // By the end of one frame the new source has taken over the mute.
    app.StepFrames(1);
    EXPECT_TRUE(bell->mute());
    // Turning the mute off reaches the source during the call; no frame is stepped before the
    // check.
    sounds.MuteSFX(false);
    EXPECT_FALSE(bell->mute());
}

TEST(ObjectCommandsTest, PlayRandomSoundPlaysOneOfItsClipsAndWaitsWhenSet) {
    Testing::HeadlessApp app;
    std::vector<std::string> asked;
    // Replaces the place that clips come from with one that notes the path and gives half a second
    // of silence, so the wait has a known length.
    Tessel::MusicManager::SetClipSource([&asked](const std::string& path) {
        asked.push_back(path);
        return Engine::AudioClip::Silent(0.5f, path);
    });
    auto objects = StoryTest::Build(Scene(R"(
        {"itemId": 2, "type": "PlayRandomSound", "soundClip": ["Assets/A.ogg", "Assets/B.ogg"],
         "waitUntilFinished": true})"));
    // Drops what the build asked for, such as Bell's own clip, so that the first entry left
    // belongs to the command.
    asked.clear();
    const int frames = FramesUntilDone(app, *objects.flowchart);
    // The chosen clip lasts 0.5 s, or 30 frames, whichever of the two it is.
    EXPECT_NEAR(frames, 30, 2);
    ASSERT_FALSE(asked.empty());
    // The choice is random, so either path has to be accepted.
    EXPECT_TRUE(asked[0] == "Assets/A.ogg" || asked[0] == "Assets/B.ogg") << asked[0];
    // The clip source is shared by the program and refers to the local list asked, so it has to be
    // removed before that list goes out of scope.
    Tessel::MusicManager::SetClipSource(nullptr);
}

// The text is refused on reading, before anything is built. Messages name the field and, for a
// wrong kind, what the object is and what was expected.
TEST(ObjectCommandsTest, CommandsRefuseObjectsOfTheWrongKind) {
    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {R"({"itemId": 2, "type": "SetSliderValue", "slider": "Sound", "value": 1})",
         R"(field "slider": object "Sound" is Toggle, expected Slider)"},
        {R"({"itemId": 2, "type": "SetUIImage", "images": ["Panel", "Mist"]})",
         R"(field "images": object "Mist" is Sprite, expected Image)"},
        {R"({"itemId": 2, "type": "GetToggleState", "toggle": "Sound", "toggleState": "pronoun"})",
         R"(field "toggleState": variable "pronoun" is Integer, expected Boolean)"},
        {R"({"itemId": 2, "type": "Destroy", "_targetGameObject": "SayDialog"})",
         R"(field "_targetGameObject": object "SayDialog" is not in objects, expected Sprite, Image, Text, Button, Toggle, Slider, InputField or AudioSource)"},
        {R"({"itemId": 2, "type": "ControlAudio", "_audioSource": "Bell", "control": "Rewind"})",
         R"(field "control": expected one of PlayOnce, PlayLoop, PauseLoop, StopLoop, ChangeVolume)"},
        {R"({"itemId": 2, "type": "FadeSprite", "spriteRenderer": "Nobody"})",
         R"(field "spriteRenderer": unknown object "Nobody")"},
        {R"({"itemId": 2, "type": "PlayRandomSound", "soundClip": "Assets/A.ogg"})",
         R"(field "soundClip": expected a list of names)"},
    };
    for (const Case& c : cases) {
        // The find below matches the key "objects" and not the scene's name "Objects", because the
        // search is case-sensitive; the added section goes right before that key.
        std::string text = Scene(c.command);
        // A say dialog to name: not an object of the "objects" section.
        text.insert(text.find(R"("objects")"), R"("sayDialogs": [{"name": "SayDialog"}], )");
        const auto read = Engine::SceneFileReader::Read(text, "Objects.json");
        ASSERT_FALSE(read) << c.command;
        // The error also says which command it is, by its index in the block and its itemId. Each
        // case has a single command with itemId 2, so this part stays the same.
        EXPECT_NE(read.error.find(R"(command 0 (itemId 2, )"), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error << "\n  expected: " << c.message;
    }
}

} // namespace
