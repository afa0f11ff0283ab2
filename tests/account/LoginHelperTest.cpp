#include "tests/account/AccountFixture.h"

#include "account/LoginHelper.h"
#include "account/TalvorinComms.h"
#include "backend/PlayFabHelpers.h"
#include "sdk/playfab/PlayFabClientAPI.h"
#include "sdk/signin/StandInSignIn.h"

#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace {

using AccountTesting::AccountTest;
using Talvorin::LoginDialogButton;
using Talvorin::LoginHelper;
using Talvorin::PlayFabManager;
using Talvorin::PlayFabSaveData;

class LoginHelperTest : public AccountTest {
protected:
    std::optional<PlayFab::PlayFabError> LogIn() { return Await(LoginHelper::InitiateLoginFlow(nullptr, false)); }

    void Restart() {
        PlayFabManager::LogOut();
        dialogs->opened.clear();
    }

    bool Opened(const std::string& description) const {
        return std::find(dialogs->opened.begin(), dialogs->opened.end(), description) != dialogs->opened.end();
    }
};

// A new device with no shared id: the picker, a guest account with both records, no link
// prompt; the next start finds the account without asking and offers linking.
TEST_F(LoginHelperTest, AGuestOnANewDeviceThenReturns) {
    int completed = 0;
    LoginHelper::LoginCompleted().Subscribe([&] { ++completed; });
    dialogs->pickerAnswers = {LoginDialogButton::Guest};
    ASSERT_FALSE(LogIn());
    EXPECT_EQ(completed, 1);
    const std::string player = PlayFabManager::PlayFabId;
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(dialogs->opened, std::vector<std::string>{"app.loginaccount.desc"});
    EXPECT_TRUE(PlayFabSaveData::IsInitialized());
    EXPECT_EQ(StoredRecords().size(), 2u);
    EXPECT_EQ(Talvorin::TalvorinComms::GetOurSharedDeviceID(), Talvorin::PlayFabHelpers::GetDeviceIdentifier());
    EXPECT_FALSE(LoginHelper::IsRunning());

    Restart();
    dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest};
    ASSERT_FALSE(LogIn());
    EXPECT_EQ(PlayFabManager::PlayFabId, player);
    EXPECT_EQ(dialogs->opened, (std::vector<std::string>{"app.linkaccount.desc", "app.linkaccount.nolinkwarning"}));
}

// Only an id a sibling app shared knows the account: it is used without asking, this device is
// linked to it, and the id being tried is forgotten again.
TEST_F(LoginHelperTest, AnIdASiblingAppSharedFindsTheAccount) {
    auto sibling = Await(Testing::DeviceSession::Login("sibling-device-7"));
    ASSERT_FALSE(sibling);
    PlayFab::PlayFabClientAPI::ForgetAllCredentials();
    ASSERT_TRUE(Talvorin::SharedDeviceIdStore::Write("fernhollow", "sibling-device-7"));
    dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest};
    ASSERT_FALSE(LogIn());
    const std::string player = PlayFabManager::PlayFabId;
    EXPECT_FALSE(Opened("app.loginaccount.desc"));
    EXPECT_TRUE(Opened("app.linkaccount.desc"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("tempSharedDeviceID", "x"), "");

    PlayFabManager::LogOut();
    auto again = Await(PlayFabManager::LoginToPlayFab(false, Talvorin::LoginType::Guest));
    ASSERT_FALSE(again.IsError());
    EXPECT_EQ(again.PlayFabId, player);
}

// A sign-in the player cancels brings the picker back without a message; a Google sign-in as
// a new subject creates an account linked to Google and this device, and earns the link reward.
TEST_F(LoginHelperTest, CancelledSignInShowsThePickerAgain) {
    Providers::StandInSignIn::SetFixedChoice("google", Providers::SignInChoice::Cancelled());
    dialogs->pickerAnswers = {LoginDialogButton::Google};
    auto flow = LoginHelper::InitiateLoginFlow(nullptr, false);
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [&] { return dialogs->heldPickers.size() == 1; }, 3000));
    EXPECT_EQ(dialogs->opened, (std::vector<std::string>{"app.loginaccount.desc", "app.loginaccount.desc"}));
    EXPECT_TRUE(doubles.dialogs->modals.empty());

    Providers::StandInSignIn::SetFixedChoice("google", Providers::SignInChoice::As("subject-" + app.DataPath()));
    dialogs->heldPickers.front().TrySetResult(LoginDialogButton::Google);
    ASSERT_FALSE(Await(flow));
    EXPECT_TRUE(PlayFabManager::LinkedToGoogle);
    EXPECT_TRUE(PlayFabManager::HasRecoverableLogin());
    EXPECT_FALSE(Opened("app.linkaccount.desc"));
}

// The session expires under an upload: no fatal dialog, a fresh login, and the change arrives.
TEST_F(LoginHelperTest, AnExpiredTicketAtAnUploadRenewsTheSessionAndKeepsTheChange) {
    dialogs->pickerAnswers = {LoginDialogButton::Guest};
    ASSERT_FALSE(LogIn());
    const std::string player = PlayFabManager::PlayFabId;
    dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest}; // the link prompt
    backend.AddFault({{"call", "UpdateUserData"}, {"count", 1}, {"expireTicket", true}});
    appRecords->SaveData().mCoins = 77;
    PlayFabSaveData::RequestSaveAppData(true);
    app.StepFrames(1);
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [] { return !PlayFabSaveData::IsBusy() && !LoginHelper::IsRunning() && PlayFabSaveData::IsInitialized(); },
        3000));
    EXPECT_EQ(PlayFabManager::PlayFabId, player);
    EXPECT_EQ(appRecords->Coins(), 77);
    EXPECT_EQ(nlohmann::json::parse(StoredRecords()["global"])["mCoins"], 77);
    for (const auto& modal : doubles.dialogs->modals)
        EXPECT_NE(modal.modal.body, "app.fatalerror");
}

} // namespace

namespace {

// The newest client version from title data: an optional update asks and the login goes on; a forced one ends the login
// with "Forced Update"; a version that is no whole number is logged and the login completes.
TEST_F(LoginHelperTest, TheUpdateCheckFollowsTheTitleData) {
    struct Case {
        const char* version;
        const char* forced;
        const char* dialog; // empty: none
        const char* error;  // empty: the login completes
    };
    const Case cases[] = {
        {"2.16", "false", "", ""}, // first: nothing earlier to keep
        {"243", "false", "updatedialog.body", ""},
        {"243", "TRUE", "forced.updatedialog.body", "Forced Update"},
    };
    Engine::Device::SetApplicationVersion("2.42");
    dialogs->pickerAnswers = {LoginDialogButton::Guest};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version + std::string(" ") + c.forced);
        ASSERT_TRUE(backend.server()
                        .ApplySeed({{"titleData", {{"ver_android", c.version}, {"force_update_android", c.forced}}}})
                        .ok());
        Restart();
        dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest, LoginDialogButton::Guest};
        const auto error = LogIn();
        EXPECT_EQ(error ? error->ErrorMessage : std::string(), c.error);
        EXPECT_EQ(Opened("updatedialog.body") || Opened("forced.updatedialog.body"), *c.dialog != '\0');
        if (*c.dialog) {
            EXPECT_TRUE(Opened(c.dialog));
            // Only the optional update can be put off.
            const auto& update = dialogs->modals.back();
            EXPECT_EQ(update.green0, "updatedialog.update");
            EXPECT_EQ(update.red0, *c.error ? "" : "app.cancel");
        }
    }
    ASSERT_TRUE(
        backend.server().ApplySeed({{"titleData", {{"ver_android", "0"}, {"force_update_android", "false"}}}}).ok());
}

} // namespace
