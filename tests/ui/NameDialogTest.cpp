// The name dialog: pre-filling, when confirm is enabled, what a confirm stores, and the name's
// safe form.
#include "ui/NameDialog.h"
#include "engine/ui/Input.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/MessageBox.h"

namespace {

using Talvorin::NameDialog;
using Talvorin::PronounSet;

class NameDialogTest : public UiTest::UiFixture {
protected:
    // Goes through MessageBox, as the game does, and counts runs of the close callback in
    // `closed`. The one frame stepped lets the new dialog start before a test reads its toggles.
    NameDialog& Open(const std::string& name, PronounSet pronouns) {
        NameDialog* dialog = Talvorin::MessageBox::ShowNameDialog(name, pronouns, [this] { ++closed; });
        EXPECT_NE(dialog, nullptr);
        app.StepFrames(1);
        return *dialog;
    }
    int closed = 0;
};

TEST_F(NameDialogTest, AKnownNameAndPronounEnableConfirmAtOnceAndConfirmStoresAndUploads) {
    NameDialog& dialog = Open("Ada", PronounSet::SheHer);
    EXPECT_TRUE(dialog.ShePronounToggle->isOn());
    EXPECT_FALSE(dialog.HePronounToggle->isOn());
    EXPECT_TRUE(dialog.ConfirmBtn->interactable());
    EXPECT_FALSE(dialog.CancelBtn->interactable());
    // Changing the pre-filled choice before confirming shows that confirm stores what the toggles
    // say, not the pronouns the dialog was opened with.
    dialog.HePronounToggle->SetIsOn(true);
    // The manager has to exist before the key is fed, and the key takes effect in the frame
    // stepped after it.
    Talvorin::AndroidBackButtonManager::EnsureCreated();
    Engine::Input::FeedBack(); // the back key presses confirm
    app.StepFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(wallet->PlayerName(), "Ada");
    EXPECT_EQ(wallet->PronounSet(), PronounSet::HeHim);
    EXPECT_EQ(uploads.appRequests, std::vector<bool>{false});
    EXPECT_EQ(host->sounds, std::vector<std::string>{"buttonClick"});
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<NameDialog>(), nullptr);
}

TEST_F(NameDialogTest, ConfirmWaitsForAPronounAndTheNameLosesTagCharacters) {
    NameDialog& dialog = Open("Bo", PronounSet::None);
    EXPECT_FALSE(dialog.ConfirmBtn->interactable());
    for (auto* toggle : {dialog.ShePronounToggle.Get(), dialog.HePronounToggle.Get(), dialog.TheyPronounToggle.Get()})
        EXPECT_FALSE(toggle->isOn());
    // The four tag characters go as soon as the text is set. By the time it is stored the "$" and
    // the outer spaces are gone too and each word has only its first letter in upper case:
    // "bxRowan Starling-Fairweather" becomes "Bxrowan Starling-fai", which is 7 + 1 + 12 = 20
    // characters.
    dialog.NameInput->SetText("  <b>{$x}Rowan Starling-Fairweather  ");
    EXPECT_EQ(dialog.NameInput->text().find_first_of("{}<>"), std::string::npos);
    dialog.Confirm(); // disabled: nothing happens
    EXPECT_EQ(closed, 0);
    dialog.TheyPronounToggle->SetIsOn(true);
    EXPECT_TRUE(dialog.ConfirmBtn->interactable());
    dialog.Confirm();
    // Stored trimmed and cut to 20 characters.
    EXPECT_EQ(wallet->PlayerName(), "Bxrowan Starling-fai");
    EXPECT_EQ(wallet->PronounSet(), PronounSet::TheyThem);
}

} // namespace
