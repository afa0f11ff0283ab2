#include "tests/account/AccountFixture.h"

#include "account/LoginHelper.h"

#include <nlohmann/json.hpp>

namespace {

using AccountTesting::AccountTest;
using nlohmann::json;
using Talvorin::LoginDialogButton;
using Talvorin::MailBox;

std::string Gift(const char* type, int value) {
    return json{{"type", type}, {"displayName", type}, {"value", value},  {"hash", 0},
                {"attr1", ""},  {"attr2", ""},         {"isCheck", false}}
        .dump();
}

json Body(const char* version, const std::string& flags, json giftCount, json gifts) {
    json body{{"Title", "A gift"}, {"Flags", flags}, {"GiftCount", giftCount.dump()}};
    if (version)
        body["Version"] = version;
    for (const auto& [key, value] : gifts.items())
        body[key] = value;
    return body;
}

class MailBoxTest : public AccountTest {};

// A login mail is consumed, granted, uploaded and its body cleaned up; mails this client cannot
// read, or with gifts it cannot grant, stay on the backend untouched.
TEST_F(MailBoxTest, TheLoginRedeemsWhatItCanReadAndLeavesTheRest) {
    dialogs->pickerAnswers = {LoginDialogButton::Guest};
    ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    const std::string device = Talvorin::PlayFabHelpers::GetDeviceIdentifier();
    const json gifts100 = {{"Coins0", Gift("Coins", 100)}};
    json mails = json::array();
    const auto mail = [&](const std::string& ref, json body) { mails.push_back({{"ref", ref}, {"body", body}}); };
    mail("ok", Body("1", "RedeemAtLogin", {{"Coins", 1}}, gifts100));
    mail("v2", Body("2", "RedeemAtLogin", {{"Coins", 1}}, gifts100));
    mail("vbad", Body("x", "RedeemAtLogin", {{"Coins", 1}}, gifts100));
    mail("flags", Body("1", "RedeemSometime", {{"Coins", 1}}, gifts100));
    mail("many", Body("1", "RedeemAtLogin", {{"Coins", 101}}, gifts100));
    mail("trinket", Body("1", "RedeemAtLogin", {{"Trinket", 1}}, {{"Trinket0", Gift("Trinket", 1)}}));
    mail("notlogin", Body("1", "None", {{"Coins", 1}}, gifts100));
    ASSERT_TRUE(backend.server().ApplySeed({{"accounts", {{{"androidDeviceIds", {device}}, {"mail", mails}}}}}).ok());

    Talvorin::PlayFabManager::LogOut();
    const int coins = appRecords->Coins();
    dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest};
    ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    EXPECT_EQ(appRecords->Coins(), coins + 100);
    EXPECT_EQ(json::parse(StoredRecords()["global"])["mCoins"], coins + 100);
    std::vector<std::string> left;
    for (const auto& m : MailBox::Messages())
        left.push_back(m.refGUID);
    EXPECT_EQ(left, (std::vector<std::string>{"trinket", "notlogin"}));

    // Logging in again finds the mail gone and nothing granted twice.
    Talvorin::PlayFabManager::LogOut();
    dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest};
    ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    EXPECT_EQ(appRecords->Coins(), coins + 100);
}

} // namespace
