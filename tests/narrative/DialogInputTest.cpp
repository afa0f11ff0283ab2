// Which taps move a line on: click modes, the delay between dialog taps, taps meant for
// choices, and the dialogue stage's input switches and priced options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app/AppTuningData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "narrative/DialogController.h"
#include "narrative/DialogInput.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeInstaller.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/commands/JuicyMenu.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Mode = Tessel::DialogInput::ClickMode;
using Tessel::SayDialog;

// Puts the commands into "Start", which runs at once, and adds an empty "After" block for choices
// to jump to. Without commands it gives a quiet scene with its dialogs in place.
std::string Lines(const std::string& commands) {
    return StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [)" +
        commands + R"(]}, {"itemId": 10, "blockName": "After", "commands": []}])");
}

// Three short lines, so a tap that counts twice shows "Three" instead of "Two".
const char* kThreeLines = R"({"itemId": 2, "type": "Say", "storyText": "One"},
                             {"itemId": 3, "type": "Say", "storyText": "Two"},
                             {"itemId": 4, "type": "Say", "storyText": "Three"})";

// Looks the dialog up at each call, since every test, and every round of a loop, builds a new
// scene.
SayDialog& Say() { return *SayDialog::GetSayDialog(); }

// A line takes a tap as "next" only after it is written out, so the tests come here first.
void UntilWaiting(Testing::HeadlessApp& app) {
    app.RunUntil([] { return Say().writer.IsWaitingForInput(); });
}

TEST(DialogInputTest, EachClickModeCountsOnlyItsOwnTaps) {
    // The values index Case::moves, so their order has to stay that of the columns.
    enum Tap { Pointer, Dialog, Button, Custom };
    struct Case {
        Mode mode;
        bool moves[4]; // pointer anywhere, dialog tap, continue button, custom tap
    };
    // The continue button moves the line in every mode but Disabled. A tap of another kind counts
    // only in the mode made for it.
    const Case cases[] = {{Mode::Disabled, {false, false, false, false}},
                          {Mode::ClickAnywhere, {true, false, true, false}},
                          {Mode::ClickOnDialog, {false, true, true, false}},
                          {Mode::ClickOnButton, {false, false, true, false}},
                          {Mode::ClickOnCustom, {false, false, true, true}}};
    for (const Case& c : cases) {
        for (int tap = Pointer; tap <= Custom; ++tap) {
            SCOPED_TRACE(std::string(Runtime::EnumToString(c.mode)) + " tap " + std::to_string(tap));
            // A new app for each of the 20 pairs, so that no flag or pressed pointer carries over
            // into the next.
            Testing::HeadlessApp app;
            StoryTest::Build(Lines(kThreeLines));
            UntilWaiting(app);
            Tessel::DialogInput& input = Say().Input();
            // Set only once the first line waits, so the mode can affect nothing but the tap under
            // test.
            input.clickMode = c.mode;
            switch (tap) {
            case Pointer: Engine::Input::FeedPointerDown({10, 10}); break;
            case Dialog: input.SetDialogClickedFlag(); break;
            case Button: input.SetButtonClickedFlag(); break;
            default: input.SetCustomClickedFlag(); break;
            }
            app.StepFrames(1);
            // Released whichever tap was made, so the pointer is never left down.
            Engine::Input::FeedPointerUp({10, 10});
            app.StepFrames(1);
            // Any text other than "One" means the tap was taken, even if the next line is only
            // partly written.
            EXPECT_EQ(Say().StoryText() != "One", c.moves[tap]);
        }
    }
}

TEST(DialogInputTest, DialogTapsWithinTheDelayCountOnceAndTheFlagWaitsForTheNextFrame) {
    Testing::HeadlessApp app;
    StoryTest::Build(Lines(kThreeLines));
    UntilWaiting(app);
    Tessel::DialogInput& input = Say().Input();
    // Half a second is 30 frames; the taps below fall on either side of it.
    input.nextClickDelay = 0.5f;
    input.SetDialogClickedFlag();
    EXPECT_EQ(Say().StoryText(), "One"); // taken in the dialog input's frame
    app.StepFrames(1);
    UntilWaiting(app);
    EXPECT_EQ(Say().StoryText(), "Two");
    // "Two" is short and soon written, so this tap comes inside the delay and is dropped. It is
    // not kept for later either: the line is still "Two" after the delay has passed.
    input.SetDialogClickedFlag(); // well within half a second of the first
    app.StepFrames(2);
    EXPECT_EQ(Say().StoryText(), "Two");
    // Takes the time since the first tap beyond 30 frames, so the next tap counts again.
    app.StepFrames(30);
    input.SetDialogClickedFlag();
    app.StepFrames(1);
    UntilWaiting(app);
    EXPECT_EQ(Say().StoryText(), "Three");
}

TEST(DialogInputTest, ATapWhileChoicesShowIsNotANextLineTapUnlessMenuClicksCount) {
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        Testing::HeadlessApp app;
        // The Menu command only adds its option and the block goes on, so "Choose" waits for a tap
        // while the choice is on show.
        StoryTest::Build(Lines(R"({"itemId": 2, "type": "Menu", "text": "Go", "targetBlock": "After"},
                                  {"itemId": 3, "type": "Say", "storyText": "Choose"},
                                  {"itemId": 4, "type": "Say", "storyText": "After"})"));
        UntilWaiting(app);
        Say().Input().ignoreMenuClicks = ignore;
        Say().Input().SetNextLineFlag();
        app.StepFrames(2);
        // With ignoreMenuClicks the tap belongs to the choice and "Choose" stays; without it, the
        // same tap moves the line on.
        EXPECT_EQ(Say().StoryText() == "Choose", ignore);
    }
}

TEST(DialogInputTest, SubmitWhileWritingShowsTheLineAtOnce) {
    Testing::HeadlessApp app;
    StoryTest::Build(Lines(R"({"itemId": 2, "type": "Say", "storyText": "A rather long line to type out."})"));
    app.StepFrames(2);
    // Both conditions are needed for the test to mean anything: the line has begun and is not
    // finished, so the key meets it in mid-writing.
    ASSERT_TRUE(Say().writer.IsWriting());
    ASSERT_FALSE(Say().writer.IsWaitingForInput());
    Engine::Input::FeedKeyDown(Engine::KeyCode::Return);
    app.StepFrames(1);
    EXPECT_EQ(Say().StoryText(), "A rather long line to type out.");
    // The key completes the line but does not pass it, so the reader can still read it before the
    // next tap.
    EXPECT_TRUE(Say().writer.IsWaitingForInput());
}

TEST(DialogInputTest, AHeldBackKeySkipsLineAfterLineOnlyWhileHeldAndWhenCancelIsOn) {
    // The same steps with the switch on and off, so the skip is known to depend on it.
    for (const bool cancelEnabled : {true, false}) {
        SCOPED_TRACE(cancelEnabled);
        Testing::HeadlessApp app;
        StoryTest::Build(Lines(kThreeLines));
        UntilWaiting(app);
        Say().Input().cancelEnabled = cancelEnabled;
        Engine::Input::FeedKeyDown(Engine::KeyCode::Escape); // held, no further presses
        // Two frames are enough for the held key to pass "One" and no further.
        app.StepFrames(2);
        EXPECT_EQ(Say().StoryText(), cancelEnabled ? "Two" : "One");
        Engine::Input::FeedKeyUp(Engine::KeyCode::Escape);
        // With the key up, "Two" is written out and then waits like any other line.
        app.StepFrames(10);
        UntilWaiting(app);
        EXPECT_EQ(Say().StoryText(), cancelEnabled ? "Two" : "One");
    }
}

// Gives the dialogue stage its dialogs and a tap target but no character stage, since input and
// options are all that is tested here.
class DialogStageInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        objects = StoryTest::Build(Lines(""));
        controller = &Engine::GameObject::Create("Dialogue")->AddComponent<Tessel::DialogController>();
        controller->sayDialog = objects.sayDialogs.at("SayDialog");
        controller->menuDialog = objects.menuDialogs.at("MenuDialog");
        // A plain object will do, since only whether it is active is checked.
        controller->storyDialogButton = Engine::GameObject::Create("TapTarget");
        app.StepFrames(1);
    }

    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
    Tessel::DialogController* controller = nullptr;
};

TEST_F(DialogStageInputTest, DisablingInputHidesOrKeepsTheTapTargetAndForceNextLineStillMovesOn) {
    int done = 0;
    controller->Say(nullptr, "Hello", [&] { ++done; });
    UntilWaiting(app);
    // The first argument turns the input off, and the mode in the third is then not used: it
    // becomes Disabled. The second one hides the tap target.
    controller->DisableDialogInput(true, true, Mode::ClickOnDialog);
    EXPECT_FALSE(controller->storyDialogButton->activeSelf());
    EXPECT_EQ(Say().Input().clickMode, Mode::Disabled);
    Say().Input().SetDialogClickedFlag();
    app.StepFrames(2);
    EXPECT_EQ(done, 0);
    // Still off, but with the second argument false the target comes back. Seeing the tap target
    // therefore does not mean that taps count.
    controller->DisableDialogInput(true, false, Mode::ClickOnDialog);
    EXPECT_TRUE(controller->storyDialogButton->activeSelf());
    // Moves on although the mode is Disabled, so code can lead the story while the player's taps
    // are shut out.
    controller->ForceNextLine();
    app.StepFrames(1);
    EXPECT_EQ(done, 1);

    // When the input is turned on, the given mode is taken over and the second argument no longer
    // hides the target.
    controller->DisableDialogInput(false, true, Mode::ClickAnywhere);
    EXPECT_TRUE(controller->storyDialogButton->activeSelf());
    EXPECT_EQ(Say().Input().clickMode, Mode::ClickAnywhere);
}

TEST_F(DialogStageInputTest, APricedOptionIsPaidFirstThenOwnedAsTheStandInsPaidChoice) {
    std::vector<std::int32_t> costs;
    std::string paidFor, owned;
    // Keeps the payment's callback, so the test decides when the purchase goes through and can
    // look at the menu before that.
    std::function<void()> pay;
    Tessel::MenuDialog::Services services;
    services.purchase = [&](Tessel::Menu& menu, std::int32_t cost, const std::string&, std::function<void()> onPaid) {
        costs.push_back(cost);
        paidFor = menu.GetStringId();
        pay = std::move(onPaid);
    };
    // Tells by the key which kind of command stands for the option: 1 for a JuicyMenu, 2 for any
    // other. "juicy" at the end thus proves the kind as well as the ownership.
    services.paidChoiceKey = [](Tessel::Menu& menu) { return dynamic_cast<Tessel::JuicyMenu*>(&menu) ? 1u : 2u; };
    services.addPaidChoice = [&](std::uint32_t key) { owned = key == 1 ? "juicy" : "plain"; };
    Tessel::MenuDialog::SetServices(services);

    std::vector<std::string> picked;
    Tessel::MenuDialog::OptionConfiguration priced;
    priced.cost = 15;
    controller->Menu("Read deeper", true, priced, [&](const std::string& text) { picked.push_back(text); });
    // The form without a configuration: the option costs nothing and is marked as having none.
    controller->Menu("Leave", [&](const std::string& text) { picked.push_back(text); });
    Tessel::MenuDialog& menu = *controller->menuDialog;
    ASSERT_EQ(menu.Options().size(), 2u);
    EXPECT_EQ(menu.Options()[0].configuration.cost, 15);
    EXPECT_FALSE(menu.Options()[1].hasConfiguration);

    // True means the pick was accepted, not that it is paid: the option's callback has not run
    // yet.
    ASSERT_TRUE(menu.Pick(0));
    EXPECT_EQ(costs, (std::vector<std::int32_t>{15}));
    EXPECT_EQ(paidFor, "JUICYMENU..-1");
    EXPECT_TRUE(picked.empty()); // nothing until paid; the options stay
    EXPECT_EQ(menu.Options().size(), 2u);
    // Paying does the rest within the call: it reports the choice, records it as owned and writes
    // it to the log.
    pay();
    EXPECT_EQ(picked, (std::vector<std::string>{"Read deeper"}));
    EXPECT_EQ(owned, "juicy");
    // Only the log marks the choice as bought; the callback above got the bare text.
    EXPECT_EQ(Tessel::NarrativeLog::Instance().Lines().back().text, "Read deeper (coins)");
}

} // namespace

namespace {

TEST(ContinueButtonTest, ShowsWhileTheLineWaitsAndPulsesUntilStopped) {
    Testing::HeadlessApp app;
    StoryTest::Build(Lines(kThreeLines));
    Engine::GameObject* button = Engine::GameObject::Create("Continue");
    // Attached after the build, so the dialog needs a frame before it sets whether the button
    // shows.
    Say().continueButton = button;
    app.StepFrames(1);
    EXPECT_FALSE(button->activeSelf()); // typing
    UntilWaiting(app);
    app.StepFrames(1);
    EXPECT_TRUE(button->activeSelf());

    Say().PlayContinueButtonAnimation(true);
    // Starts at full size and keeps the lowest scale seen, so the frame at which the pulse turns
    // need not be known.
    float smallest = 1;
    for (int frame = 0; frame < 60; ++frame) {
        app.StepFrames(1);
        smallest = std::min(smallest, button->transform().localScale().x);
    }
    // The pulse goes down to half size. The tolerance is there because a frame seldom falls
    // exactly on the lowest point.
    EXPECT_NEAR(smallest, 0.5f, 0.05f);
    Say().PlayContinueButtonAnimation(false);
    app.StepFrames(5);
    // Stopping in the middle of a pulse has to bring the full size back, or the button would stay
    // shrunken.
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

} // namespace

namespace {

TEST(DialogStagePaidChoiceTest, APaidStandInOptionIsOwnedUnderItsChoiceDialogsObjectName) {
    Testing::HeadlessApp app;
    Talvorin::SaveFileManager story;
    // Declared before appSave, which is built from it, and so destroyed after it.
    Talvorin::AppTuningData tuning;
    Talvorin::AppSaveFileManager appSave{tuning};
    Tessel::NarrativeInstaller::Install([&] { return &story; }, [&] { return &appSave; });
    // Comes after Install and replaces the purchase alone, so recording the paid choice is still
    // left to the installed services. It pays at once, so everything is done when Pick returns.
    Tessel::MenuDialog::GetServices().purchase = [](Tessel::Menu&, std::int32_t, const std::string&,
                                                    std::function<void()> onPaid) { onPaid(); };
    const auto objects = StoryTest::Build(Lines(""));
    auto* controller = &Engine::GameObject::Create("Dialogue")->AddComponent<Tessel::DialogController>();
    controller->menuDialog = objects.menuDialogs.at("MenuDialog");
    app.StepFrames(1);

    Tessel::MenuDialog::OptionConfiguration priced;
    priced.cost = 15;
    std::string picked;
    controller->Menu("Read deeper", true, priced, [&](const std::string& text) { picked = text; });
    ASSERT_TRUE(controller->menuDialog->Pick(0));
    EXPECT_EQ(picked, "Read deeper");
    // Looks in the real save for the key the installed services made, which takes the name of the
    // menu dialog's object and not that of the "Dialogue" object holding the controller.
    EXPECT_TRUE(appSave.IsPaidChoiceOwned(Talvorin::AppSaveFileManager::GetPaidChoiceHash("MenuDialog", "")));
}

} // namespace
