/*
 * Drives the UI event path on a headless canvas, from pointer, key and text input to the widgets
 * that react. Points are in canvas units with (540, 960) at the centre, where Node places a child
 * by default, and y grows upwards. Input arrives in two ways: calls on eventSystem such as
 * PointerDown and SimulateClick act at once, while samples given to Input::FeedPointerDown or
 * Input::FeedText are delivered by the next app.StepFrames. Tests that depend on time, such as
 * holding and scroll inertia, count frames at 60 a second.
 */
#include "CanvasFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {

class EventSystemTest : public EngineUiTest::CanvasFixture {
protected:
    // The image is what the pointer hits, and it doubles as the graphic the button tints. The
    // listener keeps the clicks pointer, so the counter must live as long as the button can be
    // pressed; pass null to leave clicks uncounted.
    Button& ButtonNode(const std::string& name, GameObject* parent, Vector2 size, Vector2 position, int* clicks) {
        auto& image = ImageNode(name, parent, size, position);
        auto& button = image.gameObject().AddComponent<Button>();
        button.targetGraphic = &image;
        if (clicks)
            button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Refers to components owned by their game objects, so it is valid only while the viewport and
    // its content exist.
    struct List {
        ScrollRect& scroll;
        RectTransform& content;
    };
    // A masked 400x400 viewport scrolling 1200 of content that hangs from its top, up and down
    // only; `draggable` gives the viewport an image so a drag that starts on it reaches it.
    List VerticalList(bool draggable) {
        auto* viewport = Node("Viewport", nullptr, {400, 400});
        viewport->AddComponent<RectMask2D>();
        if (draggable)
            viewport->AddComponent<Image>();
        auto& scroll = viewport->AddComponent<ScrollRect>();
        auto* content = Node("Content", viewport, {400, 1200});
        // The cast holds because Node gives its objects a RectTransform as their transform.
        auto& contentRect = *dynamic_cast<RectTransform*>(&content->transform());
        // With the anchors on the viewport's top edge and the pivot at the content's top,
        // anchoredPosition().y is the distance scrolled: 0 at the top and 1200 - 400 = 800 at the
        // bottom.
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        // Across stretched anchors the size delta is added to the viewport's width, so 0 gives
        // 400. Node's own 400 would make the content 800 wide.
        contentRect.SetSizeDelta({0, 1200});
        scroll.content = &contentRect;
        scroll.horizontal = false;
        return {scroll, contentRect};
    }
};

TEST_F(EventSystemTest, HitTestListsTargetsNearestFirst) {
    // Both images share a centre, so their order is decided by creation: the later sibling is
    // drawn over the earlier one and is listed first.
    auto& back = ImageNode("Back", nullptr, {400, 400}, {});
    auto& front = ImageNode("Front", nullptr, {100, 100}, {});
    auto& decoration = ImageNode("Decoration", nullptr, {100, 100}, {});
    // Created last, this image would be the nearest hit if it still took part in raycasts.
    decoration.SetRaycastTarget(false);
    auto hits = eventSystem->RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &front.gameObject());
    EXPECT_EQ(hits[1].gameObject, &back.gameObject());
    // x = 690 is outside Front, which spans 490 to 590, but inside Back, which spans 340 to 740.
    EXPECT_EQ(eventSystem->RaycastAll({540 + 150, 960}).size(), 1u);

    // A canvas with a higher sorting order lies over everything of this one.
    auto* overlay = GameObject::Create("Overlay");
    EngineUiTest::Rect(*overlay);
    overlay->AddComponent<Canvas>().sortingOrder = 10;
    auto* cover = GameObject::Create("Cover", overlay);
    EngineUiTest::Rect(*cover).SetSizeDelta({50, 50});
    cover->AddComponent<Image>();
    EXPECT_EQ(eventSystem->RaycastAll({540, 960}).front().gameObject, cover);
}

TEST_F(EventSystemTest, MasksClipHitsOutsideTheirRect) {
    auto* viewport = Node("Viewport", nullptr, {200, 200});
    viewport->AddComponent<RectMask2D>();
    auto& inside = ImageNode("Item", viewport, {600, 100}, {});
    EXPECT_EQ(eventSystem->RaycastAll({540, 960}).front().gameObject, &inside.gameObject());
    // x = 740 is within the item's 240 to 840 but past the mask's right edge at 640. The viewport
    // has no image of its own, so nothing else can be hit there.
    EXPECT_TRUE(eventSystem->RaycastAll({540 + 200, 960}).empty()); // on the item, outside the mask
}

TEST_F(EventSystemTest, ClickGoesToTheTopButtonOnly) {
    int below = 0, above = 0;
    ButtonNode("Below", nullptr, {300, 300}, {}, &below);
    ButtonNode("Above", nullptr, {100, 100}, {}, &above);
    EXPECT_EQ(eventSystem->SimulateClick(Vector2{540, 960})->name(), "Above");
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // x = 660 misses Above, which ends at 590, and lands on Below, which reaches 690.
    eventSystem->SimulateClick(Vector2{540 + 120, 960});
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, CanvasGroupWithoutRaycastBlockingLetsTheClickThrough) {
    int below = 0, above = 0;
    ButtonNode("Below", nullptr, {300, 300}, {}, &below);
    // The group object has no graphic, so it is never a hit itself. It affects the click only
    // through the settings it passes down to Above.
    auto* group = Node("Group", nullptr, {300, 300});
    auto& canvasGroup = group->AddComponent<CanvasGroup>();
    ButtonNode("Above", group, {100, 100}, {}, &above);
    canvasGroup.blocksRaycasts = false;
    eventSystem->SimulateClick(Vector2{540, 960});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);

    // Still hit but not interactable: the hit is swallowed, nothing is clicked.
    canvasGroup.blocksRaycasts = true;
    // Below must not receive the click as a fallback: a target that is hit but not interactable
    // still blocks what lies under it.
    canvasGroup.interactable = false;
    eventSystem->SimulateClick(Vector2{540, 960});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, SwitchedOffEventSystemDeliversNothing) {
    int clicks = 0;
    ButtonNode("Button", nullptr, {100, 100}, {}, &clicks);
    eventSystem->SetEnabled(false);
    // The press and release are fed while the system is off, and the frame that follows uses them
    // up. Were they kept, switching the system on again would produce a late click.
    Input::FeedPointerDown({540, 960});
    Input::FeedPointerUp({540, 960});
    app.StepFrames(1);
    EXPECT_EQ(eventSystem->SimulateClick(Vector2{540, 960}), nullptr);
    EXPECT_EQ(clicks, 0);

    eventSystem->SetEnabled(true);
    app.StepFrames(1); // the samples of the switched-off frame are gone
    EXPECT_EQ(clicks, 0);
    // The same two samples now give one click, which shows that the earlier zero came from the
    // switch and not from the way the input was fed.
    Input::FeedPointerDown({540, 960});
    Input::FeedPointerUp({540, 960});
    app.StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SimulatedClickByPathPressesWhatIsOnTop) {
    int clicks = 0;
    // The path is turned into a position, here the button's centre at (540, 860), and the click
    // then goes through the usual hit test.
    ButtonNode("Ok", Node("Dialog", nullptr, {600, 400}), {200, 80}, {0, -100}, &clicks);
    EXPECT_EQ(eventSystem->SimulateClick(std::string_view("Canvas/Dialog/Ok"))->name(), "Ok");
    EXPECT_EQ(clicks, 1);
    ImageNode("Fade", nullptr, {1080, 1920}, {}); // a fade over everything
    // The path still names Ok, but the fade is on top at that position, so the fade is returned
    // and the button's count stays at 1.
    EXPECT_EQ(eventSystem->SimulateClick(std::string_view("Canvas/Dialog/Ok"))->name(), "Fade");
    EXPECT_EQ(clicks, 1);
    // A path that matches no object returns null instead of clicking somewhere.
    EXPECT_EQ(eventSystem->SimulateClick(std::string_view("Canvas/Missing")), nullptr);
}

TEST_F(EventSystemTest, DragPastTheThresholdCancelsTheClickAndScrolls) {
    auto [scroll, contentRect] = VerticalList(true);
    scroll.inertia = false;
    // Clamped holds the content between 0 and 800 during the drag itself, so positions can be
    // compared without letting an elastic edge settle.
    scroll.movementType = ScrollRect::MovementType::Clamped;
    int clicks = 0;
    ButtonNode("Row", &contentRect.gameObject(), {400, 100}, {0, -50}, &clicks);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3f);

    // The press lands on the viewport, which spans y 760 to 1160. Movement counts from this point:
    // 1300 - 1100 = 200, so the 5 units spent under the threshold are not lost.
    eventSystem->PointerDown({540, 1100});
    eventSystem->PointerMove({540, 1105}); // under the threshold
    eventSystem->PointerMove({540, 1300});
    eventSystem->PointerUp({540, 1300});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(contentRect.anchoredPosition().y, 200, 0.01f);
    // The normalized position runs from 1 at the top to 0 at the bottom over the 800 units that
    // can scroll, so 200 gives 0.75.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 200.0f / 800.0f, 1e-3f);

    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(contentRect.anchoredPosition().y, 800, 0.01f);
    // The content is already at its end, so a drag of 500 upwards, which would ask for 1300,
    // leaves it at 800.
    eventSystem->PointerDown({540, 1000});
    eventSystem->PointerMove({540, 1500}); // clamped at the end
    eventSystem->PointerUp({540, 1500});
    EXPECT_NEAR(contentRect.anchoredPosition().y, 800, 0.01f);
}

// Counts the holds and clicks delivered to its game object. It handles both events because a press
// that became a hold must not be reported as a click as well.
class HoldRecorder : public Cloneable<HoldRecorder>, public IPointerHoldHandler, public IPointerClickHandler {
public:
    int holds = 0, clicks = 0;
    void OnPointerHold(PointerEventData&) override { ++holds; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(EventSystemTest, HoldingStillRaisesHoldOnceAndNoClick) {
    auto& image = ImageNode("Card", nullptr, {200, 200}, {});
    auto& recorder = image.gameObject().AddComponent<HoldRecorder>();
    // Fed through Input and followed by frames, since a hold is recognised by elapsed time. The
    // checks place the limit between 20 and 40 frames, that is between a third and two thirds of a
    // second.
    Input::FeedPointerDown({540, 960});
    app.StepFrames(20); // a third of a second
    EXPECT_EQ(recorder.holds, 0);
    app.StepFrames(20);
    EXPECT_EQ(recorder.holds, 1);
    // The pointer stays down well past the limit, so a hold that repeated while pressed would
    // raise the count above 1 here.
    app.StepFrames(20);
    Input::FeedPointerUp({540, 960});
    app.StepFrames(1);
    EXPECT_EQ(recorder.holds, 1);
    EXPECT_EQ(recorder.clicks, 0);
    eventSystem->SimulateClick(Vector2{540, 960}); // a quick tap still clicks
    EXPECT_EQ(recorder.clicks, 1);
}

TEST_F(EventSystemTest, ScrollInertiaDecaysAndElasticEdgesPullBack) {
    auto [scroll, contentRect] = VerticalList(false);

    // Half a second at a constant 600 would move 300 units. Decay makes it less, and 300 is still
    // short of the 800 limit, so the edges play no part yet.
    scroll.SetVelocity({0, 600});
    app.StepFrames(30);
    float moved = contentRect.anchoredPosition().y;
    EXPECT_GT(moved, 100);
    EXPECT_LT(scroll.velocity().y, 600 * 0.5f); // decays by the rate per second
    // Stopping must clear the velocity; with any left, the next five frames would carry the
    // content away from moved.
    scroll.StopMovement();
    app.StepFrames(5);
    EXPECT_NEAR(contentRect.anchoredPosition().y, moved, 0.01f);

    // A negative y leaves a gap of 150 above the content. Two seconds of frames give the elastic
    // pull time to close it.
    contentRect.SetAnchoredPosition({0, -150}); // pulled past the top edge
    app.StepFrames(120);
    EXPECT_NEAR(contentRect.anchoredPosition().y, 0, 1.0f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 0.01f);
}

// Handlers run from the newest to the oldest until one returns true. The second declines with
// false, so the first is asked too.
TEST_F(EventSystemTest, BackKeyReachesTheNewestHandlerThatTakesIt) {
    std::vector<std::string> order;
    int first = Input::AddBackKeyHandler([&] {
        order.push_back("first");
        return true;
    });
    int second = Input::AddBackKeyHandler([&] {
        order.push_back("second");
        return false;
    });
    Input::FeedBack();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    // The back key also counts as the Cancel button going down, and like a key press that lasts
    // until the next frame.
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    app.StepFrames(1);
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    // The handlers capture the local order by reference and are registered with the static Input,
    // so they have to be removed by their ids before this test returns.
    Input::RemoveBackKeyHandler(second);
    Input::RemoveBackKeyHandler(first);
    Input::FeedBack();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(EventSystemTest, ButtonStatesAndProgrammaticPress) {
    int clicks = 0;
    auto& button = ButtonNode("Button", nullptr, {100, 100}, {}, &clicks);
    auto* image = dynamic_cast<Image*>(button.targetGraphic.Get());
    // The colour is set before the state changes, so the switch to disabled is what applies it.
    // The tint is checked without stepping a frame.
    button.colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    button.SetInteractable(false);
    EXPECT_EQ(image->stateTint(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Press follows the same rule as a pointer click: a button that is not interactable ignores
    // it.
    button.Press();
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    button.Press();
    EXPECT_EQ(clicks, 1);
    button.onClick.RemoveAllListeners();
    button.Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClonedWidgetsPointIntoTheClone) {
    int clicks = 0;
    auto& button = ButtonNode("Template", nullptr, {100, 100}, {}, &clicks);
    GameObject* copy = Instantiate(button.gameObject(), canvasObject);
    auto* cloned = copy->GetComponent<Button>();
    ASSERT_NE(cloned, nullptr);
    // The reference has to be remapped while cloning. A plain copy would still point at the
    // template's image, and the clone would tint the wrong widget.
    EXPECT_EQ(cloned->targetGraphic.Get(), copy->GetComponent<Image>());
    cloned->Press();
    EXPECT_EQ(clicks, 0); // listeners belong to the instance they were added to
    // The clone must keep its RectTransform as its transform, since code such as VerticalList
    // dereferences this cast directly.
    EXPECT_NE(dynamic_cast<RectTransform*>(&copy->transform()), nullptr);
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneOn) {
    auto* groupObject = Node("Tabs", nullptr, {600, 100});
    auto& group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The x positions come out as -200, 0 and 200, so Tab1 lies at the canvas centre, where
        // the tap below lands.
        auto& t =
            Node("Tab" + std::to_string(i), groupObject, {100, 100}, {-200.0f + 200.0f * static_cast<float>(i), 0})
                ->AddComponent<Toggle>();
        t.gameObject().AddComponent<Image>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    std::vector<bool> changes;
    toggles[0]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    toggles[0]->SetIsOn(true);
    // Switching the second toggle on makes the group switch the first one off, and the first
    // reports that as a normal change. This gives true, then false.
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // A tap would normally flip the toggle, but allowSwitchOff is not yet set, so the last one on
    // stays on.
    eventSystem->SimulateClick(Vector2{540, 960}); // tapping the one that is on
    EXPECT_TRUE(toggles[1]->isOn());
    group.allowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    // Skipping the notification must not skip the group, which still lists this toggle as active.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerAlongItsTrack) {
    auto* track = Node("Slider", nullptr, {400, 40});
    auto& slider = track->AddComponent<Slider>();
    track->AddComponent<Image>();
    auto* fill = Node("Fill", track);
    auto& fillRect = *dynamic_cast<RectTransform*>(&fill->transform());
    // With no size delta the fill's rect is exactly the area between its anchors, so moving
    // anchorMax is enough to resize it.
    fillRect.SetSizeDelta({0, 0});
    slider.fillRect = &fillRect;
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The track starts at x = 340 and is 400 wide. The press at 460 is 120 along it, so 0.3 of the
    // maximum 10 gives 3. Pressing already sets the value, without a drag.
    eventSystem->PointerDown({540 - 200 + 120, 960});
    eventSystem->PointerUp({540 - 200 + 120, 960});
    EXPECT_EQ(slider.value(), 3);
    EXPECT_NEAR(fillRect.anchorMax().x, 0.3f, 1e-5f);
    // 42 is clamped to the maximum, and the listener receives the clamped 10. The list also shows
    // that releasing the pointer sent no second 3.
    slider.SetValue(42);
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
}

// A text typed in one go and what the field should keep of it. A limit of 0 means no limit.
struct InputCase {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* expected;
};

TEST_F(EventSystemTest, InputFieldFiltersByContentTypeAndLimit) {
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, yet five characters are
    // kept. A minus sign survives only at the front of an integer, a name loses extra spaces and
    // gains capitals, and an address keeps its first @ only.
    const InputCase cases[] = {
        {InputField::ContentType::Standard, 5, "héllo world", "héllo"},
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::Alphanumeric, 0, "ab_c-1 2", "abc12"},
        {InputField::ContentType::Name, 0, "  anna  marie", "Anna Marie"},
        {InputField::ContentType::EmailAddress, 0, "a b@c@d.e", "ab@cd.e"},
        {InputField::ContentType::Password, 0, "secret", "secret"},
    };
    for (const auto& c : cases) {
        auto* o = Node("Field", nullptr, {400, 80});
        o->AddComponent<Image>();
        auto& field = o->AddComponent<InputField>();
        auto& label = Node("Text", o, {400, 80})->AddComponent<TextLabel>();
        field.textComponent = &label;
        field.contentType = c.type;
        field.characterLimit = c.limit;
        // The field is focused first and then given the text directly, so the filter is tested
        // without the input queue.
        field.ActivateInputField();
        field.OnTextInput(c.typed);
        EXPECT_EQ(field.text(), c.expected) << c.typed;
        // Masking affects only the label, one star for each of the six characters. The field's own
        // text stays readable to code.
        if (c.type == InputField::ContentType::Password) {
            EXPECT_EQ(label.text(), "******");
        }
        Object::DestroyImmediate(o);
    }
}

TEST_F(EventSystemTest, FocusedInputFieldGetsTypedTextAndEndsOnReturn) {
    auto* o = Node("Field", nullptr, {400, 80});
    o->AddComponent<Image>();
    auto& field = o->AddComponent<InputField>();
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // Text that arrives while no field has focus is dropped, not saved up: the field still holds
    // only Mir after it is focused and typed into below.
    Input::FeedText("not focused");
    app.StepFrames(1);
    EXPECT_EQ(field.text(), "");
    eventSystem->SimulateClick(Vector2{540, 960});
    EXPECT_TRUE(field.isFocused());
    Input::FeedText("Miraa");
    // The text and the keys are fed in the same frame, and the text has to be applied first. The
    // first press and its repeat each delete one character, turning Miraa into Mir.
    Input::FeedKeyDown(KeyCode::Backspace);
    Input::FeedKeyRepeat(KeyCode::Backspace); // held down
    Input::FeedKeyUp(KeyCode::Backspace);
    app.StepFrames(1);
    EXPECT_EQ(field.text(), "Mir");
    // Return takes the focus away and hands the final text to onEndEdit.
    Input::FeedKeyDown(KeyCode::Return);
    app.StepFrames(1);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, "Mir");
}

} // namespace
