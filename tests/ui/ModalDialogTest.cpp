/*
 * Builds modal dialogs through the builder and the message box, then presses, closes or reads them
 * as a player would. An awaited dialog must always answer, with the pressed button or with None,
 * and it does so at once, while the dialog's object leaves the scene only with a later frame.
 * Further tests cover the back key, custom panels, button decorations and links in the text. The
 * last one checks how a menu group starts and stops its views.
 */
#include "UiTestSupport.h"

#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "tests/harness/LogCapture.h"
#include "ui/MessageBox.h"
#include "ui/ModalBuilder.h"
#include "ui/UIMenuGroup.h"

using namespace Talvorin;

namespace {

using ModalDialogTest = UiTest::UiFixture;

TEST_F(ModalDialogTest, ProgressTextShowsValueOfMaximumWithSuffix) {
    ModalBuilder builder;
    builder.ProgressBar().ProgressText(12.0f, "MB");
    // Half of 12 is 6.0; both numbers are written with one decimal and the suffix follows without
    // a space.
    builder.Dialog()->SetProgress(0.5f);
    EXPECT_EQ(builder.Dialog()->progressText->text(), "6.0/12.0MB");
}

TEST_F(ModalDialogTest, AwaitedResultIsThePressedButton) {
    ModalBuilder builder;
    builder.Description("app.leave").GreenButton0(ButtonType::Default, "app.ok").RedButton0("app.cancel");
    auto task = builder.ModalTask();
    // The task completes inside the press, so no frame has to be stepped before the result is
    // read.
    builder.Dialog()->redButton0->Press();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), ModalButton::RedButton0);
    EXPECT_EQ(host->sounds, std::vector<std::string>{"buttonClick"});
}

TEST_F(ModalDialogTest, ClosedWithoutAPressAnswersNone) {
    ModalBuilder builder;
    builder.Description("app.connecting");
    auto task = builder.ModalTask();
    // Closing from code must still answer the awaiter, or it would wait forever; None tells it
    // that no button was pressed.
    builder.Dialog()->Shutdown();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), ModalButton::None);
    // The dialog's object is removed with the next frame, so the list is empty only after this
    // step.
    app.StepFrames(1);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ModalDialogTest, TaskAfterCallbackTellsOnlyTheAwaiter) {
    int called = 0;
    ModalBuilder builder;
    builder.GreenButton0(ButtonType::Default, "app.ok").ModalCallback([&](ModalButton) { ++called; });
    // Asking for the task takes the place of the callback set before it, so the order of these two
    // calls decides who is told.
    auto task = builder.ModalTask();
    builder.Dialog()->greenButton0->Press();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(task.GetResult(), ModalButton::GreenButton0);
}

TEST_F(ModalDialogTest, OkDialogWithEmptyKeyHasOnlyTheGreenButton) {
    // An empty key hides the description instead of showing a blank one. With no red button
    // present, the back key falls to the green one.
    auto* dialog = MessageBox::ShowOKDialog("");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->desc->gameObject().activeSelf());
    EXPECT_TRUE(dialog->greenButton0->gameObject().activeSelf());
    EXPECT_EQ(dialog->greenButton0Label->text(), "OK");
    EXPECT_FALSE(dialog->redButton0->gameObject().activeSelf());
    EXPECT_EQ(dialog->GetBackButton(), dialog->greenButton0.Get());
}

// Each case offers the back key a choice of buttons, or none, and names the one it has to take.
// The order seen here is red, alternate close or purple, each ahead of a green button.
TEST_F(ModalDialogTest, BackKeyButtonFollowsTheFixedOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*build)(ModalBuilder&);
        ModalButton expected;
    };
    const Case cases[] = {
        {"red over green",
         [](ModalBuilder& b) { b.GreenButton0(ButtonType::Default, "app.ok").RedButton0("app.cancel"); },
         ModalButton::RedButton0},
        {"alternate close over green",
         [](ModalBuilder& b) { b.GreenButton0(ButtonType::Default, "app.ok").AlternateCloseButton(); },
         ModalButton::AltCloseButton0},
        {"purple before second green",
         [](ModalBuilder& b) { b.GreenButton1(ButtonType::Default, "app.ok").PurpleButton0("app.ok"); },
         ModalButton::PurpleButton0},
        {"busy dialog has none", [](ModalBuilder& b) { b.Description("app.connecting"); }, ModalButton::None},
    };
    for (const auto& c : cases) {
        ModalBuilder builder;
        c.build(builder);
        auto* dialog = builder.Dialog();
        // Turns the button pointer back into its enum value so that a failure prints something
        // readable. A dialog without a back button matches no entry and stays None.
        const std::pair<Engine::Button*, ModalButton> buttons[] = {
            {dialog->redButton0.Get(), ModalButton::RedButton0},
            {dialog->altCloseButton0.Get(), ModalButton::AltCloseButton0},
            {dialog->purpleButton0.Get(), ModalButton::PurpleButton0},
        };
        ModalButton got = ModalButton::None;
        for (const auto& [button, value] : buttons) {
            if (dialog->GetBackButton() == button)
                got = value;
        }
        EXPECT_EQ(got, c.expected) << c.name;
        // Closes the dialog before the next case builds its own.
        dialog->Shutdown();
    }
}

TEST_F(ModalDialogTest, ACustomPanelTakesThePicturesPlaceAtItsWidth) {
    auto* panel = Engine::GameObject::Create("OddsTable");
    auto& rect = panel->AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({600, 420});
    ModalBuilder builder;
    // The given width replaces the panel's 600, but the height of 420 is taken over unscaled;
    // keeping the proportions would have given 157.5.
    builder.Title("app.ok").CustomPanel(&rect, 225);
    auto* dialog = builder.Dialog();
    ASSERT_TRUE(dialog->dialogImageContainer->activeSelf());
    // The panel is moved under the picture's container, which stays visible while the picture
    // itself is hidden.
    EXPECT_EQ(panel->parent(), dialog->dialogImageContainer.Get());
    EXPECT_FALSE(dialog->dialogImage->gameObject().activeSelf());
    const auto* area = dialog->dialogImageContainer->GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(area->sizeDelta().x, 225);
    EXPECT_FLOAT_EQ(area->sizeDelta().y, 420);
}

TEST_F(ModalDialogTest, GreenButtonDecorations) {
    ModalBuilder builder;
    // The third argument goes to the decoration that the type selects: "25" ends up in the coin
    // label, while "3" must not appear in the coin label of the second button.
    builder.GreenButton0(ButtonType::CoinIcon, "app.ok", "25").GreenButton1(ButtonType::KeyIcon, "app.ok", "3");
    auto* dialog = builder.Dialog();
    EXPECT_TRUE(dialog->greenButton0moneyGroup->gameObject().activeSelf());
    EXPECT_EQ(dialog->greenButton0moneyLabel->text(), "25");
    EXPECT_FALSE(dialog->greenButton0keyIcon->gameObject().activeSelf());
    EXPECT_TRUE(dialog->greenButton1keyIcon->gameObject().activeSelf());
    EXPECT_FALSE(dialog->greenButton1moneyGroup->gameObject().activeSelf());
    EXPECT_EQ(dialog->greenButton1moneyLabel->text(), "");
}

TEST_F(ModalDialogTest, ToggleChangeClicksAndKeepsTheDialogOpen) {
    int changes = 0;
    ModalBuilder builder;
    builder.ToggleButton(
        false, "Don't show this message again", [&](ModalDialog&) { ++changes; }, false);
    // One change runs the callback once and plays one click, but unlike a button press it does not
    // close the dialog.
    builder.Dialog()->toggleButton0->SetIsOn(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(host->sounds.size(), 1u);
    EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(ModalDialogTest, PressedLinksOpenAndWebLinksAreRecorded) {
    ModalBuilder builder;
    // The text is passed as it is, not as a key. It holds two web links, a mail link and one of a
    // kind that must not be opened.
    builder.DescriptionUnlocalized(
        "<link=\"https://example.org/a\">web</link> <link=\"mailto:help@example.org\">mail</link> "
        "<link=\"ftp://example.org/f\">file</link> <link=\"http://example.org/b\">plain</link>");
    auto* desc = builder.Dialog()->desc.Get();
    app.StepFrames(1); // laid out
    const auto& layout = desc->Layout();
    ASSERT_EQ(layout.linkBoxes.size(), 4u);
    // Presses the middle of a link. Its box is measured from the text's top left corner with y
    // going down, while the rect has y going up, so y is subtracted from the top edge. A box at y
    // = 10 with height 20 is hit 20 below the top. The point is then taken to world space, which
    // serves as the screen position here.
    auto press = [&](const Engine::TextLinkBox& box) {
        const Engine::Rect r = desc->rectTransform()->rect();
        const Engine::Vector3 at = desc->rectTransform()->LocalToWorld().MultiplyPoint(
            Engine::Vector3(r.xMin() + box.x + box.width / 2, r.yMax() - box.y - box.height / 2, 0));
        Engine::Input::FeedPointerDown({at.x, at.y});
        // Press and release are fed in separate frames so that each is seen as its own step of the
        // click.
        app.StepFrames(1);
        Engine::Input::FeedPointerUp({at.x, at.y});
        app.StepFrames(1);
    };
    // Starts capturing only now, so the log holds nothing from building the dialog.
    Testing::LogCapture log;
    for (const auto& box : layout.linkBoxes)
        press(box);

    EXPECT_TRUE(log.Contains("OpenURL: https://example.org/a"));
    EXPECT_TRUE(log.Contains("OpenURL: mailto:help@example.org"));
    EXPECT_FALSE(log.Contains("ftp://"));
    // All four links were pressed, but only the two web links are recorded; the mail link opens
    // without an event.
    ASSERT_EQ(events.size(), 2u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string address = i == 0 ? "https://example.org/a" : "http://example.org/b";
        EXPECT_EQ(events[i].name, "server_notif_link_click");
        // The event's own values come first, the common ones after.
        ASSERT_FALSE(events[i].metrics.empty());
        // The index counts all links in the text, so the second recorded one is number 3 and not
        // 1.
        EXPECT_EQ(events[i].metrics[0], (std::pair<std::string, std::string>{"item_index", i == 0 ? "0" : "3"}));
        const std::vector<std::pair<std::string, std::string>> own = {
            {"link_name", address}, {"content_id", "None"}, {"attr1", ""}, {"attr2", "modal_popup"}};
        // The comparison below reads as many entries as the expected list has, so the event must
        // have at least that many.
        ASSERT_GE(events[i].attributes.size(), own.size());
        EXPECT_TRUE(std::equal(own.begin(), own.end(), events[i].attributes.begin()));
    }
}

} // namespace

namespace {

// Counts its starts and stops, which lets the test tell a real restart from a call that did
// nothing.
class CountingView : public Engine::Cloneable<CountingView, Talvorin::UIMenuView> {
public:
    int initialized = 0;
    int shutdowns = 0;
    void Initialize() override { ++initialized; }
    void Shutdown() override { ++shutdowns; }
};

TEST_F(ModalDialogTest, SwitchingToTheActiveViewRunsItAgain) {
    auto* groupObject = Engine::GameObject::Create("Group");
    auto& group = groupObject->AddComponent<Talvorin::UIMenuGroup>();
    auto& view = Engine::GameObject::Create("View", groupObject)->AddComponent<CountingView>();
    group.childViews = {&view};
    // Starting the group does not start the view; both starts counted below come from making it
    // active.
    group.Initialize();
    group.SetActiveView(&view, std::nullopt);
    // Choosing the view that is already active stops it and starts it again, hence two starts and
    // one stop.
    group.SetActiveView(&view, std::nullopt);
    EXPECT_EQ(view.initialized, 2);
    EXPECT_EQ(view.shutdowns, 1);
    EXPECT_EQ(view.Parent(), &group);
    // Shutting down the group also stops the active view and hides its object.
    group.Shutdown();
    EXPECT_EQ(view.shutdowns, 2);
    EXPECT_FALSE(view.gameObject().activeSelf());
}

} // namespace
