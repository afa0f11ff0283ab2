/*
 * Checks the login picker from two directions. The first test builds the dialog piece by piece and
 * presses its buttons directly, while the second opens it through the real account dialogs and
 * clicks links with simulated pointer input. Both step frames where the interface needs time to
 * lay out or to remove the dialog, and both end by making sure no picker is left behind.
 */
#include "tests/account/AccountFixture.h"

#include "account/ModalAccountDialogs.h"
#include "account/PickLoginDialog.h"
#include "core/analytics/AnalyticsSystem.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/RecordingAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"

namespace {

using AccountTesting::AccountTest;
using Talvorin::LoginDialogButton;
using Talvorin::PickLoginDialog;

// A part that does not exist counts as not shown, so the null test must come first.
bool Shown(const auto& part) { return part && part->gameObject().activeSelf(); }

// Only what was configured shows; the first press is the answer.
TEST_F(AccountTest, ThePickerShowsOnlyItsConfiguredPartsAndKeepsTheFirstPress) {
    PickLoginDialog* dialog = PickLoginDialog::Create();
    ASSERT_NE(dialog, nullptr);
    dialog->ConfigureGuestButton("app.loginaccount.loginguest");
    EXPECT_TRUE(Shown(dialog->buttonPanel));
    EXPECT_TRUE(Shown(dialog->guestButton));
    for (const auto* hidden :
         {&dialog->facebookButton, &dialog->googleButton, &dialog->appleButton, &dialog->cancelButton})
        EXPECT_FALSE(Shown(*hidden));
    EXPECT_FALSE(Shown(dialog->bottomTextPanel));
    EXPECT_FALSE(Shown(dialog->titlePanel));
    EXPECT_FALSE(Shown(dialog->togglePanel));

    int toggles = 0;
    // The counter tells a real change from the initial state: switching off and on again makes two
    // calls and ends on true.
    dialog->ConfigureToggleButton(true, "app.linkaccount.suppresswarning", [&] { ++toggles; });
    EXPECT_EQ(toggles, 0); // the first state is no change
    dialog->suppressToggle->SetIsOn(false);
    dialog->suppressToggle->SetIsOn(true);
    EXPECT_EQ(toggles, 2);
    EXPECT_TRUE(dialog->ToggleValue());

    dialog->ConfigureCancelButton("app.cancel");
    // The task is taken before any press, and the cancel press after the guest press must not
    // replace its answer.
    auto picked = dialog->DialogTask();
    dialog->guestButton->onClick.Invoke();
    dialog->cancelButton->onClick.Invoke();
    ASSERT_TRUE(picked.IsCompleted());
    EXPECT_EQ(picked.GetResult(), LoginDialogButton::Guest);
    EXPECT_TRUE(dialog->Back()); // handled, and nothing happens
    // The callback is set after the answer was given and still has to run exactly once on
    // shutdown.
    int finished = 0;
    dialog->Setup({}, [&] { ++finished; });
    dialog->Shutdown();
    EXPECT_EQ(finished, 1);
    app.StepFrames(1);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<PickLoginDialog>(false), nullptr);
}

// The login form keeps its bottom and terms texts apart from the description; a web link in the
// terms is recorded as the login popup's, a mail link only opens.
TEST_F(AccountTest, TheLoginFormsTermsLinksOpenAndWebLinksAreRecorded) {
    std::vector<std::string> contexts;
    Talvorin::AnalyticsSystem::Configure(Testing::AllOnToggles{},
                                         std::make_unique<Testing::RecordingAnalytics<std::string>>(
                                             contexts, [](Talvorin::IAnalytic& e) -> std::optional<std::string> {
                                                 if (e.EventName() != "server_notif_link_click")
                                                     return std::nullopt;
                                                 // The second attribute holds the place the link was
                                                 // clicked from.
                                                 return *e.Attributes().Find("attr2");
                                             }));
    // Uses the real dialogs in place of the fixture's, which answer from a prepared list.
    Talvorin::ModalAccountDialogs real;
    auto picked = real.ShowPicker(Talvorin::LoginPickerForm::Login());
    auto* dialog = Engine::GameObject::FindObjectOfType<PickLoginDialog>(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleKey, "app.loginaccount.title");
    EXPECT_TRUE(Shown(dialog->appleButton));
    EXPECT_TRUE(Shown(dialog->bottomText));
    EXPECT_TRUE(Shown(dialog->termText));
    // An empty bottom text would be found at position 0, so this also requires that there is one.
    EXPECT_EQ(dialog->descriptionText->text().find(dialog->bottomText->text()), std::string::npos);

    // Replaces the terms with one web link and one mail link; their boxes exist only after a
    // layout, hence the frame step below.
    dialog->termText->SetText("<link=\"https://example.org/terms\">terms</link> "
                              "<link=\"mailto:help@example.org\">mail</link>");
    app.StepFrames(1); // laid out
    auto* label = dialog->termText.Get();
    const auto boxes = label->Layout().linkBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    Testing::LogCapture log;
    for (const auto& box : boxes) {
        const Engine::Rect r = label->rectTransform()->rect();
        // Link boxes are measured from the label's top left corner with y pointing down, so the
        // height is subtracted. With xMin -100 and yMax 50, a box at (10, 5) sized 40 by 20 has
        // its centre at (-70, 35).
        const Engine::Vector3 at = label->rectTransform()->LocalToWorld().MultiplyPoint(
            Engine::Vector3(r.xMin() + box.x + box.width / 2, r.yMax() - box.y - box.height / 2, 0));
        Engine::Input::FeedPointerDown({at.x, at.y});
        app.StepFrames(1);
        // Released at the same point one frame after the press, so that it registers as a click.
        Engine::Input::FeedPointerUp({at.x, at.y});
        app.StepFrames(1);
    }
    EXPECT_TRUE(log.Contains("OpenURL: https://example.org/terms"));
    EXPECT_TRUE(log.Contains("OpenURL: mailto:help@example.org"));
    // Two links opened but one context recorded: the mail link left none.
    EXPECT_EQ(contexts, std::vector<std::string>{"login_popup"});

    dialog->googleButton->onClick.Invoke();
    EXPECT_EQ(Await(picked), LoginDialogButton::Google);
    app.StepFrames(1);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<PickLoginDialog>(false), nullptr);
}

} // namespace
