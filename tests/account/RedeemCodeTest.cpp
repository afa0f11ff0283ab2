// Coupons against the in-process backend: the busy message's minimum, the grants and the one
// forced upload, the result dialogs of the backend's coupon errors, and unknown items.
#include "account/RedeemCode.h"
#include "save/SaveServices.h"
#include "tests/account/AccountFixture.h"
#include "tests/harness/RecordingUploads.h"
#include "ui/ModalDialog.h"
#include "ui/UITemplates.h"

#include "engine/core/GameObject.h"

namespace {

using AccountTesting::AccountTest;
using Talvorin::RedeemCode;

class RedeemCodeTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        Talvorin::UITemplates::RegisterAll();
        RedeemCode::SetAppRecords([this] { return appRecords.get(); });
        ASSERT_TRUE(backend.server()
                        .ApplySeed({{"coupons",
                                     {{{"code", "WELCOME"}, {"items", {"coinPack25", "keyPack2"}}},
                                      {{"code", "ODDITEM"}, {"items", {"coinPack15", "coinPack5"}}}}}})
                        .ok());
        LogInDevice();
        Talvorin::SaveServices::SaveData().SetBorrowed(uploads);
    }

    // The description keys of the dialogs open now.
    std::vector<std::string> OpenDialogs() const {
        std::vector<std::string> keys;
        for (auto* dialog : Engine::GameObject::FindObjectsOfType<Talvorin::ModalDialog>()) {
            if (!dialog->gameObject().IsDestroyPending())
                keys.push_back(dialog->descriptionKey);
        }
        return keys;
    }

    // Runs the redemption until its result dialog shows, and closes it.
    void RedeemAndClose(const std::string& code, const std::string& expectedKey) {
        auto flow = RedeemCode::Redeem(
            code, [this] { ++succeeded; }, [this] { ++failed; });
        EXPECT_TRUE(Testing::RunUntilAnswered(
            app, [&] { return OpenDialogs() == std::vector<std::string>{expectedKey}; }, 1000));
        for (auto* dialog : Engine::GameObject::FindObjectsOfType<Talvorin::ModalDialog>())
            dialog->greenButton0->Press();
        EXPECT_TRUE(Testing::RunUntilAnswered(
            app, [&] { return flow.IsCompleted(); }, 100));
    }

    Testing::RecordingUploads uploads;
    int succeeded = 0;
    int failed = 0;
};

TEST_F(RedeemCodeTest, WelcomeGrantsCoinsAndKeysPastTheMaximumAfterFiveSecondsOfProcessing) {
    tuning.keysMax = 1; // the manager reads the tuning it was given
    const int coins = appRecords->Coins();
    const int keys = appRecords->Keys();
    auto flow = RedeemCode::Redeem("WELCOME", [this] { ++succeeded; }, {});
    app.StepFrames(5);
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"settings.processing"});
    app.StepFrames(60 * 5 - 20); // the backend answers within milliseconds
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"settings.processing"});
    EXPECT_TRUE(Testing::RunUntilAnswered(
        app, [&] { return OpenDialogs() == std::vector<std::string>{"coupon.success"}; }, 1000));
    EXPECT_EQ(appRecords->Coins(), coins + 25);
    EXPECT_EQ(appRecords->Keys(), keys + 2);
    EXPECT_GT(appRecords->Keys(), tuning.keysMax);
    for (auto* dialog : Engine::GameObject::FindObjectsOfType<Talvorin::ModalDialog>())
        dialog->greenButton0->Press();
    app.StepFrames(2);
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(uploads.appRequests, std::vector<bool>{true});
}

TEST_F(RedeemCodeTest, BackendErrorsShowTheirOwnTexts) {
    // The backend lives for the whole test program and a coupon redeems once: a code of its own.
    ASSERT_TRUE(backend.server().ApplySeed({{"coupons", {{{"code", "ONCEONLY"}, {"items", {"coinPack25"}}}}}}).ok());
    RedeemAndClose("NOSUCHCODE", "coupon.invalid"); // 1016
    RedeemAndClose("ONCEONLY", "coupon.success");
    RedeemAndClose("ONCEONLY", "coupon.used"); // 1226
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(succeeded, 1);
}

TEST_F(RedeemCodeTest, AnUnknownItemShowsTheErrorButTheKnownOnesAreGranted) {
    const int coins = appRecords->Coins();
    RedeemAndClose("ODDITEM", "coupon.error");
    EXPECT_EQ(appRecords->Coins(), coins + 5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
}

} // namespace
