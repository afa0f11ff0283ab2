// The settings dialog: what it shows when it opens, what its switches write, how long an
// unlink keeps its busy message and when it is recorded, and the typed deletion confirmation.
#include "ui/SettingsView.h"
#include "engine/core/Tasks.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/CouponDialog.h"
#include "ui/DeleteAccountDialog.h"
#include "ui/MessageBox.h"
#include "ui/PushRegistration.h"
#include "ui/SettingsAccount.h"
#include "ui/SettingsLinkData.h"

#include "engine/ui/Input.h"
#include "tests/harness/LogCapture.h"

#include <cmath>

namespace {

using Talvorin::SettingsLinkOutcome;
using Talvorin::SettingsLinkProvider;
using Talvorin::SettingsView;

// Stands in for the account backend and keeps its state in plain fields that a test sets before or
// during a flow. Most calls complete at once. Unlink is the exception: it stays suspended until
// the test settles pendingUnlink, which lets a test choose the moment and the result of the
// answer.
class FakeAccount final : public Talvorin::ISettingsAccount {
public:
    std::string id = "A1B2C3";
    bool googleLinked = true;
    bool offerUnlinkDevice = false;
    bool unlinkTakesEffect = true;
    // Null until Unlink has been called, so a test has to check it before settling the result.
    std::shared_ptr<Engine::TaskCompletionSource<bool>> pendingUnlink;
    int deletions = 0;

    std::string PlayFabId() const override { return id; }
    bool IsLinked(SettingsLinkProvider provider) const override {
        // Google is the one provider that can be linked here; asking about another gives false
        // whatever googleLinked holds.
        return provider == SettingsLinkProvider::Google && googleLinked;
    }
    bool UnlinkDeviceOffered() override { return offerUnlinkDevice; }
    Engine::Task<bool> Unlink(SettingsLinkProvider) override {
        // Each call gets a fresh completion source, because a settled one cannot deliver a second
        // answer. The loop in the unlink test depends on this for its second pass.
        pendingUnlink = std::make_shared<Engine::TaskCompletionSource<bool>>();
        auto task = pendingUnlink->GetTask();
        const bool done = co_await task;
        // The link is dropped after the answer arrives and just when it is true, so a refused
        // unlink still reads as linked when the view asks again.
        if (done)
            googleLinked = false;
        co_return done;
    }
    Engine::Task<SettingsLinkOutcome> Link(SettingsLinkProvider) override { co_return SettingsLinkOutcome::Failed; }
    // Answers without suspending, unlike Unlink, so unlinkTakesEffect has to be set before the
    // flow starts.
    Engine::Task<bool> UnlinkDevice() override { co_return unlinkTakesEffect; }
    Engine::Task<bool> RestartAsNewGuest() override { co_return true; }
    Engine::Task<void> DeleteAccount() override {
        ++deletions;
        co_return;
    }
    void RedeemCoupon(const std::string& code) override { coupons.push_back(code); }
    std::vector<std::string> coupons;
};

class SettingsViewTest : public UiTest::UiFixture {
protected:
    // The members are built before this body runs, so account exists when it is lent out, and the
    // lending is done before a test can open the dialog.
    SettingsViewTest() { Talvorin::SettingsAccount::Get().SetBorrowed(account); }

    // Opens the dialog through MessageBox, with a finish callback that counts into finished, and
    // steps one frame before handing the view over. The count belongs to the fixture and adds up
    // over several openings in one test.
    SettingsView& Open() {
        SettingsView* view = Talvorin::MessageBox::ShowSettingsDialog([this] { ++finished; });
        EXPECT_NE(view, nullptr);
        app.StepFrames(1);
        return *view;
    }

    // Counts the recorded link_account_activity events that carry the given link_activity value.
    // Each matching attribute adds one, as the comparison's true converts to 1; events of other
    // names are passed over.
    int Activities(const std::string& activity) const {
        int count = 0;
        for (const auto& event : events) {
            if (event.name != "link_account_activity")
                continue;
            for (const auto& [key, value] : event.attributes)
                count += key == "link_activity" && value == activity;
        }
        return count;
    }

    FakeAccount account;
    int finished = 0;
};

TEST_F(SettingsViewTest, FirstOpenTurnsNotificationsOffAndWritesItTheRestStayOn) {
    ASSERT_FALSE(Engine::PlayerPrefs::HasKey("NotificationToggle"));
    SettingsView& view = Open();
    EXPECT_FALSE(view.notificationToggle->isOn());
    // The fallback 7 is a value the switches do not store. A key that was not written would read
    // as 7 and fail the check, where a fallback of 0 would hide the missing write.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("NotificationToggle", 7), 0);
    EXPECT_TRUE(view.muteMusicToggle->isOn());
    EXPECT_TRUE(view.muteSFXToggle->isOn());
    EXPECT_TRUE(view.payConfirmToggle->isOn());
    EXPECT_TRUE(host->sounds.empty()); // setting the switches reports nothing

    EXPECT_EQ(view.playerIdText->text(), "Player ID: A1B2C3");
    EXPECT_FALSE(view.linkApple->gameObject().activeSelf());
    EXPECT_FALSE(view.clearTitleNewsCacheBtn->gameObject().activeSelf());
    // Hidden because offerUnlinkDevice is false by default; the device test sets it to true and
    // expects the button to show.
    EXPECT_FALSE(view.unlinkDevice->gameObject().activeSelf());

    view.muteMusicToggle->SetIsOn(false);
    view.notificationToggle->SetIsOn(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("MusicToggle", 7), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("NotificationToggle", 7), 1);
}

TEST_F(SettingsViewTest, WithoutAPlayerIdTheIdLineIsHiddenAndCancelRunsTheFinishOnce) {
    account.id.clear();
    SettingsView& view = Open();
    EXPECT_FALSE(view.playerIdText->gameObject().activeSelf());
    view.mCancelBtn->Press();
    // The finish callback has run by the time Press returns, before a frame is stepped. The view
    // itself is looked for after the next frame, and the second count shows that its removal does
    // not run the callback again.
    EXPECT_EQ(finished, 1);
    app.StepFrames(1);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<SettingsView>(), nullptr);
    EXPECT_EQ(finished, 1);
}

TEST_F(SettingsViewTest, UnlinkKeepsItsBusyMessageThreeSecondsAndIsRecordedOnlyWhenItTookEffect) {
    for (const bool takesEffect : {false, true}) {
        SCOPED_TRACE(takesEffect);
        // The account and the event list outlive the view, so both are put back for each pass.
        // Otherwise the second pass would start from what the first one left behind.
        account.googleLinked = true;
        events.clear();
        SettingsView& view = Open();
        auto flow = view.ToggleLink(SettingsLinkProvider::Google);
        ASSERT_TRUE(account.pendingUnlink);
        account.pendingUnlink->TrySetResult(takesEffect); // the backend answers at once
        // At 60 frames a second 170 frames are about 2.83 s, so the flow must still be waiting
        // although the answer is already in. The 20 frames that follow make 190, about 3.17 s, and
        // the flow must be done.
        app.StepFrames(170);                              // < 3 s
        EXPECT_FALSE(flow.IsCompleted());
        EXPECT_EQ(Dialogs().size(), 1u);
        app.StepFrames(20);
        EXPECT_TRUE(flow.IsCompleted());
        app.StepFrames(1);
        EXPECT_TRUE(Dialogs().empty());
        EXPECT_EQ(Activities("Unlink"), takesEffect ? 1 : 0);
        // The label shows the action on offer, not the state: a successful unlink offers to
        // connect again, and a refused one goes on offering to unlink.
        EXPECT_EQ(view.linkGoogleLabel->text(),
                  takesEffect ? "::app.linkaccount.connectgoogle" : "::app.linkaccount.unlinkgoogle");
        // Closes this view and gives it a frame to go away, so the next pass opens a new one.
        view.Cancel();
        app.StepFrames(1);
    }
}

TEST_F(SettingsViewTest, ADeviceUnlinkThatFailedKeepsTheDialogOpen) {
    account.offerUnlinkDevice = true;
    account.unlinkTakesEffect = false;
    SettingsView& view = Open();
    EXPECT_TRUE(view.unlinkDevice->gameObject().activeSelf());
    auto flow = view.UnlinkThisDevice();
    app.StepFrames(1);
    // The flow first puts up one dialog and waits for its green button. The answer from
    // UnlinkDevice is false here, and the 190 frames after the press, about 3.17 s, are enough for
    // the flow to finish.
    ASSERT_EQ(Dialogs().size(), 1u);
    Dialogs()[0]->greenButton0->Press();
    app.StepFrames(190);
    EXPECT_TRUE(flow.IsCompleted());
    // A failed unlink leaves three traces to check: the finish callback has not run, no Unlink
    // event was recorded, and the view still exists.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Activities("Unlink"), 0);
    EXPECT_NE(Engine::GameObject::FindObjectOfType<SettingsView>(), nullptr);
}

TEST_F(SettingsViewTest, DeletionConfirmsOnlyOnTheExactWordsInAnyCase) {
    SettingsView& view = Open();
    view.OpenDeleteAccount();
    app.StepFrames(1);
    auto* dialog = Engine::GameObject::FindObjectOfType<Talvorin::DeleteAccountDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->confirmBtn->interactable());
    // Letter case is ignored but spaces count: one in front, one behind or a doubled one in the
    // middle makes the text invalid. The list ends on a valid text after invalid ones, which shows
    // that the button can become enabled again.
    const std::pair<const char*, bool> cases[] = {
        {"DELETE Account", true},
        {" delete account", false},
        {"delete  account", false},
        {"delete account ", false},
        {"", false},
        {"delete account", true},
    };
    for (const auto& [text, valid] : cases) {
        dialog->nameInput->SetText(text);
        EXPECT_EQ(dialog->confirmBtn->interactable(), valid) << '"' << text << '"';
    }
    dialog->nameInput->SetText("delete  account");
    // Calls the handler directly, past the disabled button, so the text check has to hold inside
    // Confirm as well and not just in the button's state.
    dialog->Confirm(); // disabled: nothing happens
    EXPECT_EQ(account.deletions, 0);
    dialog->nameInput->SetText("Delete Account");
    dialog->confirmBtn->Press();
    app.StepFrames(1);
    EXPECT_EQ(account.deletions, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SettingsViewTest, TheCouponDialogPassesOnAnyTypedCodeAsTyped) {
    SettingsView& view = Open();
    view.couponCodeBtn->Press();
    app.StepFrames(1);
    auto* dialog = Engine::GameObject::FindObjectOfType<Talvorin::CouponDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->ConfirmBtn->interactable());
    dialog->NameInput->SetText(" ab ");
    // The code is neither trimmed nor checked for its form: the text with a space on both sides
    // enables the button and reaches RedeemCoupon with those spaces.
    EXPECT_TRUE(dialog->ConfirmBtn->interactable());
    dialog->ConfirmBtn->Press();
    EXPECT_EQ(account.coupons, std::vector<std::string>{" ab "});
    EXPECT_TRUE(host->sounds == std::vector<std::string>{"buttonClick"}); // the coupon button itself is silent
}

// Records the value of each EnableNotifications call in order, while pending lets a test pretend
// that a registration is still under way.
class FakePush final : public Talvorin::IPushRegistration {
public:
    bool pending = false;
    std::vector<bool> enabled;
    bool RegisterPending() const override { return pending; }
    void EnableNotifications(bool on) override { enabled.push_back(on); }
};

// The switch drives the push registration; while one is under way it stores nothing.
TEST_F(SettingsViewTest, NotificationsFollowTheSwitchUnlessARegistrationIsPending) {
    FakePush push;
    Talvorin::PushRegistration::Get().SetBorrowed(push);
    SettingsView& view = Open();
    // Set after the dialog has opened, so the opening itself ran with no registration pending. The
    // stored 0 comes from that opening, and the empty enabled list below shows that writing it did
    // not call EnableNotifications.
    push.pending = true;
    view.notificationToggle->SetIsOn(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("NotificationToggle", 7), 0);
    EXPECT_TRUE(push.enabled.empty());
    push.pending = false;
    // Off and then on are two separate changes. Both reach the registration in that order, and the
    // last one leaves 1 in the stored setting.
    view.notificationToggle->SetIsOn(false);
    view.notificationToggle->SetIsOn(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("NotificationToggle", 7), 1);
    EXPECT_EQ(push.enabled, (std::vector<bool>{false, true}));
}

// The community and policy buttons open their checked addresses; support opens a mail whose
// missing texts stay empty.
// Both link buttons stay still while the view scrolls to them, then punch and settle back.
TEST_F(SettingsViewTest, ShowingTheLinkButtonsPunchesThemAfterTheScroll) {
    SettingsView& view = Open();
    view.ShowLinkButtons();
    // Stays at -1 until a scale first leaves 1 by more than 0.001. If neither button moved, the
    // lower bound of 24 below would fail.
    int firstMoved = -1;
    for (int frame = 1; frame <= 60; ++frame) {
        app.StepFrames(1);
        const float facebook = view.linkFacebook->transform().localScale().x;
        const float google = view.linkGoogle->transform().localScale().x;
        if (firstMoved < 0 && (std::abs(facebook - 1.0f) > 0.001f || std::abs(google - 1.0f) > 0.001f)) {
            firstMoved = frame;
            // Compared in the very frame that moved first, so the two buttons have to start
            // together and with the same scale.
            EXPECT_NEAR(facebook, google, 0.001f);
        }
    }
    EXPECT_GE(firstMoved, 24); // 0.4 s at 60 frames a second
    // 36 frames are 0.6 s, so the punch has to begin between 0.4 and 0.6 s. The loop runs on to
    // frame 60, which leaves at least 24 frames for the scales to return to exactly 1.
    EXPECT_LE(firstMoved, 36);
    EXPECT_FLOAT_EQ(view.linkFacebook->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(view.linkGoogle->transform().localScale().y, 1.0f);
}

TEST_F(SettingsViewTest, LinkButtonsOpenTheirAddresses) {
    SettingsView& view = Open();
    // The capture has to exist before the buttons are pressed, because the opened addresses are
    // read back from the log lines.
    Testing::LogCapture log;
    const auto& links = Talvorin::SettingsLinkData::Current();
    for (auto* button : {view.DiscordBtn.Get(), view.InstagramBtn.Get(), view.privacyPolicyBtn.Get(),
                         view.termsOfServiceBtn.Get(), view.supportButton.Get()})
        button->Press();
    for (const auto& url :
         {links.discordUrl, links.instagramUrl, links.privacyPolicyUrl, links.privacyTermsOfServiceUrl})
        EXPECT_TRUE(log.Contains("OpenURL: " + url)) << url;
    EXPECT_TRUE(log.Contains("OpenURL: mailto:" + links.supportEmailAddress + "?subject=&body="));
}

TEST(SettingsLinkDataTest, ValidatedLinks) {
    using Talvorin::SettingsLinkData;
    struct Case {
        const char* url;
        const char* required;
        bool valid;
    };
    // An empty address is refused even when no word is required. With a word given, the address
    // has to contain it: the third case lacks "instagram" and fails, while the fourth has the same
    // address with no required word and passes.
    for (const Case c : {Case{"https://discord.example.com/x", "discord", true}, Case{"", "", false},
                         Case{"https://example.com/x", "instagram", false}, Case{"https://example.com/x", "", true}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SettingsLinkData::GetValidatedLink(c.url, "id", c.required).has_value(), c.valid);
    }
}

// The typed dialogs answer the back key with their cancel button.
TEST_F(SettingsViewTest, TheBackKeyCancelsTheTypedDialogs) {
    Talvorin::AndroidBackButtonManager::EnsureCreated();
    Talvorin::CouponDialog* coupon = Talvorin::CouponDialog::Show();
    ASSERT_NE(coupon, nullptr);
    int closed = 0;
    coupon->SetupDialog("", {}, [&](Talvorin::UIBase&) { ++closed; });
    app.StepFrames(1);
    Engine::Input::FeedBack();
    // The back key is fed in as input and takes effect while frames are stepped, so the count is
    // read after them.
    app.StepFrames(2);
    EXPECT_EQ(closed, 1);
    // For the deletion dialog just the handler interface is checked; no back key is sent to it.
    EXPECT_NE(dynamic_cast<Talvorin::IAndroidBackButtonHandler*>(Talvorin::DeleteAccountDialog::Show()), nullptr);
}

} // namespace
