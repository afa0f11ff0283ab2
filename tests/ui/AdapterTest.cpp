/*
 * Drives two dialog adapters through their own calls and reads the outcome from the fixture's list
 * of open dialogs, which loses a closed dialog only after a stepped frame.
 */
#include "UiTestSupport.h"

#include "ui/ModalBackendDialogs.h"
#include "ui/ModalBundleDownloadDialogs.h"

using namespace Talvorin;

namespace {

using AdapterTest = UiTest::UiFixture;

TEST_F(AdapterTest, BundleDownloadDialogCountsUpToTheTotal) {
    ModalBundleDownloadDialogs dialogs;
    auto dialog = dialogs.Open("Downloading...", "5.0 MB");
    ASSERT_EQ(Dialogs().size(), 1u);
    // Half of the 5.0 in the size text gives 2.5, and the space before the unit is dropped.
    dialog->SetProgress(0.5f);
    EXPECT_EQ(Dialogs()[0]->progressText->text(), "2.5/5.0MB");
    EXPECT_EQ(Dialogs()[0]->GetBackButton(), nullptr); // the back key cannot close it
    dialog->Close();
    dialog->Close(); // closing twice is harmless
    app.StepFrames(1);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(AdapterTest, BackendModalShowsAReadyTextAsGivenAndEndsOnThePress) {
    ModalBackendDialogs dialogs;
    // The message is shown with its markup untouched, while the button's "app.ok" is a key that
    // becomes "OK".
    auto closed = dialogs.ShowModal(BackendModal{"Server said <b>no</b>", false, "app.ok"});
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0]->desc->text(), "Server said <b>no</b>");
    EXPECT_EQ(Dialogs()[0]->greenButton0Label->text(), "OK");
    Dialogs()[0]->greenButton0->Press();
    app.StepFrames(2);
    EXPECT_TRUE(closed.IsCompleted());
}

} // namespace
