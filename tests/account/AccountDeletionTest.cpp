#include "tests/account/AccountFixture.h"

#include "account/AccountDeletion.h"
#include "account/LoginHelper.h"
#include "account/TalvorinComms.h"

#include "engine/io/PlayerPrefs.h"

namespace {

using AccountTesting::AccountTest;
using Talvorin::AccountDeletion;
using Talvorin::LoginDialogButton;
using Talvorin::PlayFabManager;

class AccountDeletionTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        AccountDeletion::SetLocalSaveWipe([this] { ++wipes; });
        dialogs->pickerAnswers = {LoginDialogButton::Guest};
        ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
        Engine::PlayerPrefs::SetInt("SoundToggle", 1);
    }
    int wipes = 0;
};

// A failed deletion wipes nothing: the account, the shared id and the settings stay, and the
// failure's text shows (escaped) with "app.ok".
TEST_F(AccountDeletionTest, AFailureKeepsEverything) {
    backend.AddFault({{"call", "ExecuteCloudScript"}, {"count", 1}, {"errorCode", 1123}});
    const std::string player = PlayFabManager::PlayFabId;
    const auto error = Await(AccountDeletion::Run());
    ASSERT_TRUE(error);
    EXPECT_EQ(PlayFabManager::PlayFabId, player);
    EXPECT_EQ(wipes, 0);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("SoundToggle"));
    EXPECT_FALSE(Talvorin::TalvorinComms::GetOurSharedDeviceID().empty());
    ASSERT_FALSE(dialogs->opened.empty());
    EXPECT_EQ(dialogs->opened.back(), error->ErrorMessage);
}

// "delete OK": nothing of the account is left on the backend or on this device.
TEST_F(AccountDeletionTest, ASuccessLeavesNothingBehind) {
    EXPECT_FALSE(Await(AccountDeletion::Run()));
    EXPECT_TRUE(PlayFabManager::PlayFabId.empty());
    EXPECT_EQ(wipes, 1);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("SoundToggle"));
    EXPECT_EQ(Talvorin::TalvorinComms::GetOurSharedDeviceID(), "");
    EXPECT_EQ(dialogs->opened.back(), "app.deletedaccount.body");
    auto login = Await(PlayFabManager::LoginToPlayFab(false, Talvorin::LoginType::Guest));
    ASSERT_TRUE(login.IsError());
    EXPECT_EQ(static_cast<int>(login.error->Error), 1001);
}

} // namespace
