/*
 * These tests cover dialogs that are answered from a list of words, first the parsing of the list
 * and then its use. The second test wraps ScriptedDialogs with empty queues, so a picker passed on
 * to it shows up as a held picker.
 */
#include "account/AnsweredAccountDialogs.h"

#include "tests/account/AccountFixture.h"

#include <gtest/gtest.h>

namespace {

using Talvorin::AnsweredAccountDialogs;
using Talvorin::LoginDialogButton;
using Talvorin::LoginPickerForm;

TEST(AnsweredAccountDialogsTest, ParsesOnlyAnswersSomeDialogTakes) {
    std::vector<std::string> answers;
    // The toggle prefix belongs to the answer after it, so toggle+guest counts as one and the list
    // gives eight.
    EXPECT_TRUE(AnsweredAccountDialogs::Parse("guest,toggle+guest,green,green1,red,current,other,cancel", answers));
    EXPECT_EQ(answers.size(), 8u);
    // Empty items are refused wherever they stand, and so is a toggle without a button or with a
    // modal's button.
    for (const char* bad : {"", "guest,", "blue", "toggle+", "toggle+green", "guest,,red"})
        EXPECT_FALSE(AnsweredAccountDialogs::Parse(bad, answers)) << bad;
}

// Each dialog takes the next answer as it opens (the toggle ticked first when asked); once the
// list is spent, or an answer is no button of the dialog, the real dialog waits.
TEST(AnsweredAccountDialogsTest, AnswersInTurnThenTheDialogsWait) {
    Testing::HeadlessApp app;
    auto inner = std::make_shared<AccountTesting::ScriptedDialogs>();
    AnsweredAccountDialogs dialogs({"toggle+guest", "red", "other", "apple"}, inner);
    std::vector<bool> toggled;
    auto first = dialogs.ShowPicker(LoginPickerForm::ContinueWithoutLinking([&](bool on) { toggled.push_back(on); }));
    // Answers arrive over frames, so the app is stepped before the task is checked.
    app.StepFrames(2);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.GetResult(), LoginDialogButton::Guest);
    EXPECT_EQ(toggled, std::vector<bool>{true});

    Talvorin::AccountModal modal;
    modal.description = "updatedialog.body";
    modal.green0 = "updatedialog.update";
    modal.red0 = "app.cancel";
    auto second = dialogs.ShowModal(modal);
    app.StepFrames(2);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.GetResult(), Talvorin::ModalButton::RedButton0);

    auto conflict = dialogs.ShowLinkConflict(Talvorin::PeekData{}, Talvorin::PeekData{},
                                             Talvorin::LinkAccountActivity::LoginType::Google);
    app.StepFrames(2);
    ASSERT_TRUE(conflict.IsCompleted());
    EXPECT_EQ(conflict.GetResult(), Talvorin::LoginConflictPick::Other);

    auto third = dialogs.ShowPicker(LoginPickerForm::LinkLocation()); // offers no Apple button
    app.StepFrames(2);
    EXPECT_FALSE(third.IsCompleted());
    // An answer that doesn't fit isn't used up: "apple" is still in the list while the picker
    // waits in the inner dialogs.
    EXPECT_EQ(dialogs.Remaining(), 1u);
    EXPECT_EQ(inner->heldPickers.size(), 1u);
}

} // namespace
