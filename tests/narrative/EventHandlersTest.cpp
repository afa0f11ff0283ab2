// The event handlers that start blocks from the player's input, the application and the frame,
// and the clickable and draggable objects behind the 2-D ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scenefile/SceneCommandSchema.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/Toggle.h"
#include "engine/world/BoxCollider2D.h"
#include "narrative/Clickable2D.h"
#include "narrative/Draggable2D.h"
#include "narrative/EventHandlerFactory.h"
#include "narrative/Flowchart.h"
#include "narrative/StoryServices.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;

// No views, so no camera: the pointer's canvas-screen point is the world point.
std::string Scene(const std::string& blocks, const std::string& objects = "") {
    // Builds the scene text shared by these tests. The two arguments follow different rules:
    // blocks is pasted directly after the "Start" block and must bring its own leading comma, as
    // Block() does, while objects must not, because the comma is added here when it is not empty.
    return R"({"name": "Handlers",
  "objects": [{"name": "Card"}, {"name": "Slot"}, {"name": "Lamp"}, {"name": "Yes", "kind": "Button"},
              {"name": "Sound", "kind": "Toggle"}, {"name": "Note", "kind": "InputField"})" +
           (objects.empty() ? "" : ", " + objects) + R"(],
  "flowchart": {"variables": [{"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"},
                              {"key": "upright", "type": "Boolean"}, {"key": "on", "type": "Boolean"}],
    "blocks": [{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
                "commands": []})" +
           blocks + "]}}";
}

// Returns one block with a leading comma, ready to follow "Start" or another Block(). It uses id
// for the block and id + 1 for its single command, so callers space their ids by at least two; the
// tests use tens. The handler text is pasted as raw JSON.
std::string Block(int id, const std::string& name, const std::string& handler) {
    return R"(, {"itemId": )" + std::to_string(id) + R"(, "blockName": ")" + name + R"(", "handler": )" + handler +
           R"(, "commands": [{"itemId": )" + std::to_string(id + 1) + R"(, "type": "Wait", "_duration": 0}]})";
}

// A touchable box of the given size centred at a point.
void Box(Engine::GameObject& object, Vector2 at, float size) {
    // The object itself is moved, so the box, which keeps its own offset untouched, ends up around
    // the point.
    object.transform().SetPosition({at.x, at.y, 0});
    auto* box = object.GetComponent<Engine::BoxCollider2D>();
    // An existing collider is resized rather than joined by a second one, which would leave two
    // touch areas on the object.
    if (!box)
        box = &object.AddComponent<Engine::BoxCollider2D>();
    box->size = {size, size};
}

// Press and release are fed with no frame between them, so a handler must not need to see the
// pointer held down across a frame.
void Tap(Vector2 at) {
    Input::FeedPointerDown(at);
    Input::FeedPointerUp(at);
}

// The block must exist: the lookup result is used without a check.
int Runs(const Tessel::SceneObjects& objects, const char* block) {
    return objects.flowchart->FindBlock(block)->GetExecutionCount();
}

constexpr Vector2 kOn{100, 100};
// Well outside a 50-unit box at kOn, which spans 75 to 125 on both axes.
constexpr Vector2 kOff{300, 300};

// Runs a table of handlers, each in its own scene: first an event that must not start the block,
// then the one that must, counting the block's runs around both.
TEST(EventHandlersTest, EachHandlerStartsItsBlockOnItsEventAndNotOnANearMiss) {
    struct Case {
        const char* what;
        std::string handler;
        std::function<void(Tessel::SceneObjects&)> miss; // an event just beside the handler's
        std::function<void(Tessel::SceneObjects&)> hit;
    };
    // The return type is spelled out because a plain lambda would deduce a value and try to copy
    // the object. An unknown name throws from at().
    const auto object = [](Tessel::SceneObjects& o, const char* name) -> Engine::GameObject& {
        return *o.objects.at(name);
    };
    // The key cases reach B as A + 1 and F12 as F1 + 11, so they also pin those key codes as
    // consecutive. The toggle's miss switches it on silently, which makes the later SetIsOn(false)
    // a real change. The late update case has neither miss nor hit, since the frame itself is its
    // event.
    const std::vector<Case> cases = {
        {"key down", R"({"type": "KeyPressed", "keyCode": "B"})", [](auto&) { Input::FeedKeyDown(KeyCode::A); },
         [](auto&) { Input::FeedKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + 1)); }},
        {"key up", R"({"type": "KeyPressed", "keyPressType": "KeyUp", "keyCode": "Return"})",
         [](auto&) { Input::FeedKeyDown(KeyCode::Return); }, [](auto&) { Input::FeedKeyUp(KeyCode::Return); }},
        {"key repeat", R"({"type": "KeyPressed", "keyPressType": "KeyRepeat", "keyCode": "Backspace"})",
         [](auto&) { Input::FeedKeyDown(KeyCode::Backspace); },
         [](auto&) { Input::FeedKeyRepeat(KeyCode::Backspace); }},
        {"function key", R"({"type": "KeyPressed", "keyCode": "F12"})", [](auto&) { Input::FeedKeyDown(KeyCode::F1); },
         [](auto&) { Input::FeedKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + 11)); }},
        {"focus lost", R"({"type": "ApplicationState", "focusLost": true, "quit": false})",
         [](auto&) {
             // Pausing and resuming must not be taken for losing focus.
             Engine::Application::Pause(true);
             Engine::Application::Pause(false);
         },
         [](auto&) { Engine::Application::Focus(false); }},
        {"resume", R"({"type": "ApplicationState", "resume": true})", [](auto&) { Engine::Application::Pause(true); },
         [](auto&) { Engine::Application::Pause(false); }},
        {"fixed step", R"({"type": "UpdateTick", "fixedUpdate": true})", [](auto&) { Engine::Time::SetTimeScale(0); },
         [](auto&) { Engine::Time::SetTimeScale(1); }},
        {"late update", R"({"type": "UpdateTick", "lateUpdate": true})", nullptr, nullptr},
        {"object clicked", R"({"type": "ObjectClicked", "clickableObject": "Lamp", "waitFrames": 0})",
         [](auto&) { Tap(kOff); }, [](auto&) { Tap(kOn); }},
        {"mouse click", R"({"type": "Mouse", "targetObject": "Lamp", "click": true})",
         [](auto&) {
             // A press on the lamp that is released elsewhere is not a click.
             Input::FeedPointerDown(kOn);
             Input::FeedPointerUp(kOff);
         },
         [](auto&) { Tap(kOn); }},
        {"mouse enter", R"({"type": "Mouse", "targetObject": "Lamp", "enter": true})",
         [](auto&) { Input::FeedPointerMove(kOff); }, [](auto&) { Input::FeedPointerMove(kOn); }},
        {"button", R"({"type": "ButtonClicked", "targetButton": "Yes"})",
         [&](auto& o) { object(o, "Lamp").template AddComponent<Engine::Button>().Press(); },
         [&](auto& o) { object(o, "Yes").template GetComponent<Engine::Button>()->Press(); }},
        {"toggle", R"({"type": "ToggleChanged", "targetToggle": "Sound", "toggleState": "on"})",
         [&](auto& o) { object(o, "Sound").template GetComponent<Engine::Toggle>()->SetIsOnWithoutNotify(true); },
         [&](auto& o) { object(o, "Sound").template GetComponent<Engine::Toggle>()->SetIsOn(false); }},
        {"end edit", R"({"type": "EndEdit", "targetInputField": "Note"})",
         [&](auto& o) { object(o, "Note").template GetComponent<Engine::InputField>()->SetText("x"); },
         [&](auto& o) { object(o, "Note").template GetComponent<Engine::InputField>()->onEndEdit.Invoke("x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app for each case keeps keys, pointer, focus and time scale set by one case from
        // reaching the next.
        Testing::HeadlessApp app;
        auto objects = StoryTest::Build(Scene(Block(10, "B", c.handler)));
        ASSERT_TRUE(objects.flowchart);
        // Only the pointer cases need the box, but it does no harm to the others.
        Box(object(objects, "Lamp"), kOn, 50);
        app.StepFrames(1);
        // Read after the first frame because a per-frame handler has already run by then; the
        // checks compare against this count, not against zero.
        const int before = Runs(objects, "B");
        const bool ticks = c.miss == nullptr && c.hit == nullptr;
        if (c.miss) {
            c.miss(objects);
            // The frame gives a wrongly triggered block the chance to start before the count is
            // checked.
            app.StepFrames(1);
            EXPECT_EQ(Runs(objects, "B"), before);
        }
        // The hit follows the miss in the same scene, and some cases build on that: the key is
        // released after the miss pressed it, the app resumes after the miss paused it, and time
        // runs again after the miss set its scale to 0.
        if (c.hit)
            c.hit(objects);
        app.StepFrames(1);
        // Exactly one more run, so a handler that fires twice for one event fails as well.
        EXPECT_EQ(Runs(objects, "B"), before + 1);
        if (ticks) {
            EXPECT_GE(before, 1); // every frame
        }
    }
}

TEST(EventHandlersTest, AToggleCopiesItsStateAndAClickWaitsItsFrames) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(
        Scene(Block(10, "T", R"({"type": "ToggleChanged", "targetToggle": "Sound", "toggleState": "on"})") +
              Block(20, "C", R"({"type": "ObjectClicked", "clickableObject": "Lamp", "waitFrames": 2})")));
    auto& toggle = *objects.toggles.at("Sound");
    Box(*objects.objects.at("Lamp"), kOn, 50);
    // The handler's toggleState names the Boolean variable that receives the state. Both the copy
    // and the block's run are checked without stepping a frame, so they must happen inside this
    // call.
    toggle.SetIsOn(true);
    EXPECT_TRUE(objects.flowchart->GetBooleanVariable("on"));
    EXPECT_EQ(Runs(objects, "T"), 1);

    Tap(kOn);
    // With waitFrames at 2 the block must still be idle after two frames and starts in the third.
    app.StepFrames(2);
    EXPECT_EQ(Runs(objects, "C"), 0);
    app.StepFrames(1);
    EXPECT_EQ(Runs(objects, "C"), 1);

    // The scene gives "Lamp" no clickable settings; the component is there because a click handler
    // names the object.
    objects.objects.at("Lamp")->GetComponent<Tessel::Clickable2D>()->clickEnabled = false;
    Tap(kOn);
    // One frame more than an enabled click needs, so a late start would show up in the count.
    app.StepFrames(4);
    EXPECT_EQ(Runs(objects, "C"), 1);
}

TEST(EventHandlersTest, TheHoverCursorShowsOverAnEnabledObjectAndTheOneBeforeComesBack) {
    Testing::HeadlessApp app;
    // Each cursor gets its own texture, so the comparisons below can tell which one is showing.
    const auto hand = Engine::Texture2D::Create(4, 4);
    const auto arrow = Engine::Texture2D::Create(4, 4);
    Tessel::StoryServices services;
    const auto star = Engine::Texture2D::Create(4, 4);
    services.loadSprite = [&](const std::string& path) {
        return path == "Assets/Hand.png"   ? Engine::Sprite::Create(hand)
               : path == "Assets/Star.png" ? Engine::Sprite::Create(star)
                                           : nullptr;
    };
    // Set before the scene is built, so the loader is in place whenever the hover cursor paths are
    // read.
    Tessel::StoryServices::Set(services);
    auto objects = StoryTest::Build(Scene("", R"({"name": "Bell", "clickable2D": {"hoverCursor": "Assets/Hand.png"}},
                                      {"name": "Gong", "clickable2D": {"hoverCursor": "Assets/Star.png"}})"));
    Box(*objects.objects.at("Bell"), kOn, 50);
    // This box spans 175 to 225 in x and the bell's 75 to 125, so the pointer is never over both.
    const Vector2 gong{kOn.x + 100, kOn.y};
    Box(*objects.objects.at("Gong"), gong, 50);
    // An unusual hot spot, so that the check after leaving shows it is restored together with the
    // texture.
    Engine::Cursor::SetCursor(arrow, {2, 1});
    Input::FeedPointerMove(kOn);
    app.StepFrames(1);
    EXPECT_EQ(Engine::Cursor::texture(), hand);
    Input::FeedPointerMove(kOff);
    app.StepFrames(1);
    EXPECT_EQ(Engine::Cursor::texture(), arrow);
    EXPECT_EQ(Engine::Cursor::hotSpot().x, 2.0f);

    // Straight from one object onto the other, both ways: whichever steps first, the one left
    // behind does not take down the cursor of the one now under the pointer.
    for (const auto& [at, cursor] : {std::pair{gong, star}, std::pair{kOn, hand}, std::pair{gong, star}}) {
        Input::FeedPointerMove(at);
        app.StepFrames(1);
        EXPECT_EQ(Engine::Cursor::texture(), cursor);
    }
    // After three crossings the cursor to restore must still be the arrow, not the hand or star
    // that was showing when the pointer moved across.
    Input::FeedPointerMove(kOff);
    app.StepFrames(1);
    EXPECT_EQ(Engine::Cursor::texture(), arrow);

    // With clicking switched off, hovering must leave the cursor alone.
    objects.objects.at("Bell")->GetComponent<Tessel::Clickable2D>()->clickEnabled = false;
    Input::FeedPointerMove(kOn);
    app.StepFrames(1);
    EXPECT_EQ(Engine::Cursor::texture(), arrow);
}

// Takes one card through three drags in a row: dropped on the slot, dropped beside it, and
// refused. The run counts add up over the whole test, so each later check includes the earlier
// drags.
TEST(EventHandlersTest, ADragCompletesOnlyOverItsTargetAndACancelledOneGoesBack) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(Scene(
        Block(10, "Started", R"({"type": "DragStarted", "draggableObject": "Card"})") +
            Block(20, "Entered", R"({"type": "DragEntered", "draggableObject": "Card", "targetObject": "Slot"})") +
            Block(30, "Exited", R"({"type": "DragExited", "draggableObject": "Card", "targetObject": "Slot"})") +
            Block(40, "Done", R"({"type": "DragCompleted", "draggableObject": "Card", "targetObject": "Slot"})") +
            Block(50, "Cancelled", R"({"type": "DragCancelled", "draggableObject": "Card"})"),
        R"({"name": "Chip", "draggable2D": {"returnOnCompleted": false, "returnDuration": 0.5}})"));
    // The card is made draggable by its handlers, with the defaults; its settings as the chip's.
    Engine::GameObject& card = *objects.objects.at("Card");
    Box(card, kOn, 40);
    // The slot spans 350 to 450 on both axes, which decides below which points count as over it.
    Box(*objects.objects.at("Slot"), {400, 400}, 100);
    auto* draggable = card.GetComponent<Tessel::Draggable2D>();
    const auto* chip = objects.objects.at("Chip")->GetComponent<Tessel::Draggable2D>();
    ASSERT_TRUE(draggable && chip);
    // The default is to return even after a completed drag. The chip's false replaces it so that
    // the card can stay on the slot.
    EXPECT_TRUE(draggable->returnOnCompleted);
    draggable->returnOnCompleted = chip->returnOnCompleted;
    draggable->returnDuration = chip->returnDuration;
    // The chip's settings leave this field out, so both objects show the default.
    EXPECT_TRUE(draggable->returnOnCancelled && chip->returnOnCancelled);
    // Steps a frame after the press, after each move and after the release, so every position is
    // seen on its own. The path must not be empty, because its last point is where the pointer is
    // released.
    const auto drag = [&](Vector2 from, std::vector<Vector2> path) {
        Input::FeedPointerDown(from);
        app.StepFrames(1);
        for (Vector2 at : path) {
            Input::FeedPointerMove(at);
            app.StepFrames(1);
        }
        Input::FeedPointerUp(path.back());
        app.StepFrames(1);
    };
    const auto at = [&] { return card.transform().position(); };

    // Dropped over the slot: completed, and it stays there.
    drag(kOn, {{250, 250}, {410, 390}});
    EXPECT_EQ(Runs(objects, "Started"), 1);
    // The first point (250, 250) is outside the slot and (410, 390) inside it, so the card enters
    // once.
    EXPECT_EQ(Runs(objects, "Entered"), 1);
    EXPECT_EQ(Runs(objects, "Done"), 1);
    EXPECT_EQ(Runs(objects, "Cancelled"), 0);
    // The press was at the card's centre, so the card ends exactly where the pointer was released.
    EXPECT_NEAR(at().x, 410, 0.01f);
    EXPECT_NEAR(at().y, 390, 0.01f);

    // Dropped beside it: cancelled, and back to where this drag began over half a second.
    drag({410, 390}, {{600, 600}, {700, 650}});
    // This drag began over the slot, so its first move, to (600, 600), is the exit.
    EXPECT_EQ(Runs(objects, "Exited"), 1);
    EXPECT_EQ(Runs(objects, "Done"), 1);
    EXPECT_EQ(Runs(objects, "Cancelled"), 1);
    EXPECT_EQ(draggable->GetDragState(), Tessel::Draggable2D::DragState::Returning);
    // The return lasts 0.5 s, or 30 frames. About halfway through, the card must be clearly
    // between the drop at 700 and its start at 410, which rules out both a jump and a card that
    // has not moved.
    app.StepFrames(15);
    EXPECT_GT(at().x, 420);
    EXPECT_LT(at().x, 690);
    // With the release frame that makes 32 frames, just past the 30 the return takes.
    app.StepFrames(16);
    EXPECT_EQ(draggable->GetDragState(), Tessel::Draggable2D::DragState::Idle);
    EXPECT_NEAR(at().x, 410, 0.01f);
    EXPECT_NEAR(at().y, 390, 0.01f);

    // Switched off by its command's field: a press moves nothing.
    draggable->dragEnabled = false;
    drag({410, 390}, {{600, 600}});
    // Still the two runs of the earlier drags.
    EXPECT_EQ(Runs(objects, "Started"), 2);
    EXPECT_NEAR(at().x, 410, 0.01f);
}

// The tile has no collider, so the press can only find it by its rectangle. Both input routes must
// move it by the same amount.
TEST(EventHandlersTest, AUiObjectIsDraggedByItsRectangleWithOrWithoutTheEventSystem) {
    for (const bool eventSystem : {false, true}) {
        SCOPED_TRACE(eventSystem ? "through the event system" : "by itself");
        Testing::HeadlessApp app;
        // Created before the scene, and only on the pass whose tile asks for it through
        // useEventSystem.
        if (eventSystem)
            Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto objects = StoryTest::Build(Scene(
            Block(10, "Started", R"({"type": "DragStarted", "draggableObject": "Tile"})"),
            R"({"name": "Tile", "kind": "Image", "draggable2D": {"returnOnCancelled": false, "useEventSystem": )" +
                std::string(eventSystem ? "true" : "false") + "}}"));
        auto& rect = *objects.objects.at("Tile")->GetComponent<Engine::RectTransform>();
        app.StepFrames(1);
        // The tile is expected to sit at the middle of the screen, so pressing there lands on it.
        const Vector2 centre = Engine::Canvas::ScreenSize() * 0.5f;
        Input::FeedPointerDown(centre);
        app.StepFrames(1);
        Input::FeedPointerMove(centre + Vector2{200, -50});
        app.StepFrames(1);
        Input::FeedPointerUp(centre + Vector2{200, -50});
        app.StepFrames(1);
        EXPECT_EQ(Runs(objects, "Started"), 1);
        // The tile starts with an anchored position of zero, so after the drag it equals the
        // pointer's offset of (200, -50). returnOnCancelled is false because the drop has no
        // target and would otherwise send the tile back.
        EXPECT_NEAR(rect.anchoredPosition().x, 200, 0.01f);
        EXPECT_NEAR(rect.anchoredPosition().y, -50, 0.01f);
    }
}

TEST(EventHandlersTest, APictureWhoseColliderIsSwitchedOffTakesNoClicks) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(
        Scene(Block(10, "Clicked", R"({"type": "ObjectClicked", "clickableObject": "Tile", "waitFrames": 0})"),
              R"({"name": "Tile", "kind": "Image"})"));
    // Added after the scene is built, so the click handling must look at the collider when the tap
    // comes and not rely on what it found at the start.
    auto& collider = objects.objects.at("Tile")->AddComponent<Engine::BoxCollider2D>();
    app.StepFrames(1);
    const Vector2 centre = Engine::Canvas::ScreenSize() * 0.5f;
    collider.SetEnabled(false); // as SetCollider does
    // The tap is inside the picture's rectangle, so a switched-off collider must block the click
    // and not merely stop counting as an extra area.
    Tap(centre);
    app.StepFrames(2);
    EXPECT_EQ(Runs(objects, "Clicked"), 0);
    collider.SetEnabled(true);
    // The same tap now counts, which shows that the earlier one missed because of the collider and
    // not because of its position.
    Tap(centre);
    app.StepFrames(2);
    EXPECT_EQ(Runs(objects, "Clicked"), 1);
}

TEST(EventHandlersTest, TheSwitchCommandsTurnClickingAndDraggingOff) {
    Testing::HeadlessApp app;
    // This block is written out by hand because Block() can only give a block its single wait
    // command.
    auto objects = StoryTest::Build(
        Scene(R"(, {"itemId": 10, "blockName": "Off", "handler": {"type": "MessageReceived", "message": "off"},
            "commands": [{"itemId": 11, "type": "SetClickable2D", "targetClickableObject": "Lamp", "activeState": false},
                         {"itemId": 12, "type": "SetDraggable2D", "targetDraggableObject": "Card", "activeState": false}]})"));
    // Neither object has such settings in the scene text; the components are there because the
    // commands name those objects.
    auto* clickable = objects.objects.at("Lamp")->GetComponent<Tessel::Clickable2D>();
    auto* draggable = objects.objects.at("Card")->GetComponent<Tessel::Draggable2D>();
    ASSERT_TRUE(clickable && draggable);
    EXPECT_TRUE(clickable->clickEnabled && draggable->dragEnabled);
    // No frame is stepped before the checks, so the message must run both commands before it
    // returns.
    objects.flowchart->SendTesselMessage("off");
    EXPECT_FALSE(clickable->clickEnabled);
    EXPECT_FALSE(draggable->dragEnabled);
}

// Ties the factory to the schema: a handler type added to the schema but not to the factory fails
// here, with its name printed.
TEST(EventHandlersTest, EveryHandlerTypeTheReaderTakesIsBuilt) {
    Testing::HeadlessApp app;
    auto& flowchart = Engine::GameObject::Create("Flowchart")->AddComponent<Tessel::Flowchart>();
    for (const Engine::SceneTypeSpec& spec : Engine::SceneCommandSchema::Handlers()) {
        // Only the type is filled in, and no scene objects are passed, so each handler must be
        // constructible without its fields or targets.
        Engine::SceneDocument::Handler handler;
        handler.type = std::string(spec.type);
        EXPECT_NE(Tessel::EventHandlerFactory::Create(handler, {}, flowchart), nullptr) << spec.type;
    }
}

// Each case breaks one rule: an object that does not exist, a required field left out, an object
// of the wrong kind, a String variable where a Boolean is needed, a key name that is not accepted,
// and a field the handler does not have.
TEST(EventHandlersTest, AHandlerNamingAnUnknownObjectOrKeyIsRefused) {
    struct Case {
        std::string handler;
        std::string mention;
    };
    const std::vector<Case> cases = {
        {R"({"type": "ObjectClicked", "clickableObject": "Ghost"})", "field \"clickableObject\""},
        {R"({"type": "DragCompleted", "draggableObject": "Card", "targetObject": "Ghost"})", "field \"targetObject\""},
        {R"({"type": "DragEntered", "draggableObject": "Card"})", "targetObject"},
        {R"({"type": "ButtonClicked", "targetButton": "Sound"})", "object \"Sound\" is Toggle, expected Button"},
        {R"({"type": "ToggleChanged", "targetToggle": "Sound", "toggleState": "nombre"})", "field \"toggleState\""},
        {R"({"type": "KeyPressed", "keyCode": "Shift"})", "field \"keyCode\""},
        {R"({"type": "Mouse", "targetObject": "Lamp", "hover": true})", "hover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // The text is only read and no scene is built, so the mistake must be caught at this
        // stage.
        const auto read = Engine::SceneFileReader::Read(Scene(Block(10, "B", c.handler)), "Handlers.json", {});
        EXPECT_FALSE(read);
        // The message must name the block as well as the faulty field or object, so that an author
        // can find the place in a large scene.
        EXPECT_NE(read.error.find("block \"B\""), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.mention), std::string::npos) << read.error;
    }
}

} // namespace
