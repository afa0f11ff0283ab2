/*
 * Drives the mailbox three ways: parsing a payload handed straight to UpdateMail, redeeming during
 * a guest login against the test backend, and resolving a cached message by hand. Gift and Body
 * build mails as JSON with further JSON text nested inside. The login tests need an account to
 * hold the mail, so they log in once, seed mail onto the account with this device's identifier,
 * log out and log in again. Analytics events end up in the fixture's list, which the redeeming
 * test checks in order.
 */
#include "tests/account/AccountFixture.h"

#include "account/LoginHelper.h"
#include "core/analytics/AnalyticsSystem.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/RecordingAnalytics.h"

#include <nlohmann/json.hpp>

namespace {

using AccountTesting::AccountTest;
using nlohmann::json;
using Talvorin::LoginDialogButton;
using Talvorin::MailBox;

// Returns the gift as JSON text, not as an object, because a body stores each gift as a string.
// Both attributes stay empty, so a gift that needs one has to be parsed, changed and dumped again.
std::string Gift(const char* type, int value) {
    return json{{"type", type}, {"displayName", type}, {"value", value},  {"hash", 0},
                {"attr1", ""},  {"attr2", ""},         {"isCheck", false}}
        .dump();
}

// The gift count is dumped to text too, so {{"Coins", 1}} is stored as the string {"Coins":1}. The
// gifts are merged into the top level of the body under their own keys, such as Coins0, beside
// Title and Flags.
json Body(const char* version, const std::string& flags, json giftCount, json gifts) {
    json body{{"Title", "A gift"}, {"Flags", flags}, {"GiftCount", giftCount.dump()}};
    // A null version leaves the key out altogether rather than storing a null.
    if (version)
        body["Version"] = version;
    for (const auto& [key, value] : gifts.items())
        body[key] = value;
    return body;
}

// What the mail events carried, in the order they were recorded.
struct MailEvent {
    std::string name;
    std::string contentId;
    std::string error;
    // Stays -1 when an event has no numeric player_coins, which keeps that case apart from a
    // reported 0.
    long long coins = -1;
};

class MailBoxTest : public AccountTest {
protected:
    // Filled by the recorder set up below; a test that wants to index from 0 again clears it
    // first.
    std::vector<MailEvent> events;

    void SetUp() override {
        AccountTest::SetUp();
        Talvorin::AnalyticsSystem::Configure(
            Testing::AllOnToggles{}, std::make_unique<Testing::RecordingAnalytics<MailEvent>>(
                                         events, [](Talvorin::IAnalytic& e) -> std::optional<MailEvent> {
                                             // Other events raised during a login are dropped
                                             // here, so tests can compare the complete list of
                                             // names.
                                             if (e.EventName() != "mail_redeemed" && e.EventName() != "got_reward" &&
                                                 e.EventName() != "mail_gift")
                                                 return std::nullopt;
                                             const auto attributes = e.Attributes();
                                             const auto metrics = e.Metrics();
                                             // Each of the three accepted events must carry
                                             // content_id, as it is read without a null check; the
                                             // error and the coins are optional.
                                             MailEvent out{e.EventName(), *attributes.Find("content_id"), "", -1};
                                             if (const auto* error = attributes.Find("error_message"))
                                                 out.error = *error;
                                             if (const auto* coins = metrics.Find("player_coins"))
                                                 out.coins = std::visit(
                                                     [](auto v) -> long long {
                                                         // The metric is a variant, so the visitor has to
                                                         // compile for each alternative; the constexpr branch
                                                         // keeps the cast away from types that are not
                                                         // numbers.
                                                         if constexpr (std::is_arithmetic_v<decltype(v)>)
                                                             return static_cast<long long>(v);
                                                         else
                                                             return -1;
                                                     },
                                                     *coins);
                                             return out;
                                         }));
    }

    // A guest login on this device, then another with the given mails in its inventory.
    void LogInWithMail(const json& mails) {
        // The first login ties an account to this device, which gives the seed below something to
        // attach the mail to. A failed ASSERT in this helper returns from the helper only, not
        // from the calling test.
        dialogs->pickerAnswers = {LoginDialogButton::Guest};
        ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
        const std::string device = Talvorin::PlayFabHelpers::GetDeviceIdentifier();
        ASSERT_TRUE(
            backend.server().ApplySeed({{"accounts", {{{"androidDeviceIds", {device}}, {"mail", mails}}}}}).ok());
        Talvorin::PlayFabManager::LogOut();
        dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest};
        ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    }
};

// Only mail items are read; one that cannot name its body is logged and left out.
TEST_F(MailBoxTest, UpdateMailKeepsOnlyReadableMailItems) {
    const auto item = [](const char* itemId, const char* instance, std::map<std::string, std::string> custom) {
        PlayFab::ClientModels::ItemInstance out;
        out.ItemId = itemId;
        out.ItemInstanceId = instance;
        out.CustomData = std::move(custom);
        return out;
    };
    PlayFab::ClientModels::UserDataRecord body;
    body.Value = Body("1", "None", {{"Coins", 1}}, {{"Coins0", Gift("Coins", 5)}}).dump();
    PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload payload;
    // Each item fails at a different step: "a" has a good ref but no mail prefix, "b" has no
    // custom data, "c" has data without a ref, and "d" names a key the read-only data lacks. Only
    // "e" leads to the body stored under "r".
    payload.UserInventory = {item("gem.1", "a", {{"ref", "r"}}), item("mail.bare", "b", {}),
                             item("mail.noref", "c", {{"other", "r"}}), item("mail.lost", "d", {{"ref", "missing"}}),
                             item("mail.ok", "e", {{"ref", "r"}})};
    payload.UserReadOnlyData = {{"r", body}};
    MailBox::UpdateMail(payload);
    // Fatal on a mismatch, because the next line indexes the first message.
    ASSERT_EQ(MailBox::GetNumMessage(), 1u);
    auto message = MailBox::GetMessages()[0];
    EXPECT_EQ(message.instanceId, "e");
    EXPECT_EQ(message.Coins(), 5u);
    EXPECT_TRUE(app.Logs().Contains("UpdateCachedInventory()- Mail item doesn't contain custom data!"));
    EXPECT_TRUE(app.Logs().Contains("UpdateCachedInventory()- No 'ref' items found in read-only data!"));
    EXPECT_TRUE(app.Logs().Contains("read-only data key:missing that was not found"));
    EXPECT_FALSE(message.IsRedeemed());
    message.MarkRedeemed();
    EXPECT_TRUE(message.IsRedeemed());
    // The prefix test is case-sensitive.
    EXPECT_TRUE(MailBox::IsValidMailCatalogId("mail.x"));
    EXPECT_FALSE(MailBox::IsValidMailCatalogId("Mail.x"));
}

// A login mail is consumed, granted, uploaded and its body cleaned up; mails this client cannot
// read stay on the backend untouched.
TEST_F(MailBoxTest, TheLoginRedeemsWhatItCanReadAndLeavesTheRest) {
    dialogs->pickerAnswers = {LoginDialogButton::Guest};
    ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    const std::string device = Talvorin::PlayFabHelpers::GetDeviceIdentifier();
    const json gifts100 = {{"Coins0", Gift("Coins", 100)}};
    json mails = json::array();
    // Appends to mails by reference; the ref doubles as the name the test later looks for among
    // the remaining messages.
    const auto mail = [&](const std::string& ref, json body) { mails.push_back({{"ref", ref}, {"body", body}}); };
    // Six of the seven mails carry the same 100 coins, but only this one may pay out. Any other
    // one granted by mistake would lift the balance by at least 200 and fail the coin check.
    mail("ok", Body("1", "RedeemAtLogin", {{"Coins", 1}}, gifts100));
    // The next four mails each spoil one thing: a version of 2, a version that is no number, an
    // unknown flag, and a count of 101 beside a single Coins0 entry.
    mail("v2", Body("2", "RedeemAtLogin", {{"Coins", 1}}, gifts100));
    mail("vbad", Body("x", "RedeemAtLogin", {{"Coins", 1}}, gifts100));
    mail("flags", Body("1", "RedeemSometime", {{"Coins", 1}}, gifts100));
    mail("many", Body("1", "RedeemAtLogin", {{"Coins", 101}}, gifts100));
    // The trinket's name goes in attr1, which Gift leaves empty, so the text is parsed, completed
    // and dumped again.
    json trinket = json::parse(Gift("Trinket", 3));
    trinket["attr1"] = "moonstone";
    mail("trinket", Body("1", "RedeemAtLogin", {{"Trinket", 1}}, {{"Trinket0", trinket.dump()}}));
    // Readable, but not flagged for login, so it should be cached and left unredeemed.
    mail("notlogin", Body("1", "None", {{"Coins", 1}}, gifts100));
    ASSERT_TRUE(backend.server().ApplySeed({{"accounts", {{{"androidDeviceIds", {device}}, {"mail", mails}}}}}).ok());

    Talvorin::PlayFabManager::LogOut();
    // The baseline is read before the second login, which is the one that grants the gifts.
    const int coins = appRecords->Coins();
    dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest};
    ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    EXPECT_EQ(appRecords->Coins(), coins + 100);
    EXPECT_EQ(appRecords->GetTrinketCount("moonstone"), 3);
    // Parses the uploaded record as well, since a grant that only changed the local record would
    // pass the two checks above.
    const json stored = json::parse(StoredRecords()["global"]);
    EXPECT_EQ(stored["mCoins"], coins + 100);
    EXPECT_NE(stored["mTrinkets"].dump().find("moonstone"), std::string::npos);
    std::vector<std::string> left;
    for (const auto& m : MailBox::GetMessages())
        left.push_back(m.refGUID);
    // The four spoiled mails are missing from the cache as well; only the readable mail without
    // the login flag is listed.
    EXPECT_EQ(left, (std::vector<std::string>{"notlogin"}));

    // Logging in again finds the mail gone and nothing granted twice.
    Talvorin::PlayFabManager::LogOut();
    dialogs->pickerAnswers = {LoginDialogButton::Guest, LoginDialogButton::Guest};
    ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    EXPECT_EQ(appRecords->Coins(), coins + 100);
    EXPECT_EQ(appRecords->GetTrinketCount("moonstone"), 3);
}

// The consume is reported before its gifts; each gift reports its reward, then itself, with the
// balance from before it was granted. A consume the backend refuses reports the error, no totals.
TEST_F(MailBoxTest, RedeemingRecordsTheConsumeThenEachGift) {
    // Two gifts of different types in one mail, so the order of events across gifts can be seen.
    const json gifts = {{"Coins0", Gift("Coins", 100)}, {"Keys0", Gift("Keys", 2)}};
    LogInWithMail(
        json::array({{{"ref", "ok"}, {"body", Body("1", "RedeemAtLogin", {{"Coins", 1}, {"Keys", 1}}, gifts)}},
                     {{"ref", "later"}, {"body", Body("1", "None", {{"Coins", 1}}, gifts)}}}));
    // Guards the indexed reads below, up to events[4].
    ASSERT_GE(events.size(), 5u);
    // The test does not choose this id, so it is taken from the consume event and then compared
    // with the one on both gift events.
    const std::string id = events[0].contentId;
    std::vector<std::string> names;
    for (const auto& e : events)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"mail_redeemed", "got_reward", "mail_gift", "got_reward", "mail_gift"}));
    // On the consume event this metric is the mail's own coin total, 100, while on got_reward it
    // is the player's balance.
    EXPECT_EQ(events[0].coins, 100);
    EXPECT_EQ(events[0].error, "");
    // The Keys gift leaves coins alone, so the final balance minus 100 is what the player held
    // before the mail.
    EXPECT_EQ(events[1].coins, appRecords->Coins() - 100); // the balance before the gift
    EXPECT_EQ(events[2].contentId, id);
    EXPECT_EQ(events[4].contentId, id);
    const auto cleanups = Testing::PlayFabTestServer::CallBodies("ExecuteCloudScript");
    ASSERT_FALSE(cleanups.empty());
    EXPECT_EQ(cleanups.back()["FunctionName"], "CleanupMailbox");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(cleanups.back()["FunctionParameter"], (json{{"messageref", "ok"}}));
    EXPECT_EQ(cleanups.back()["GeneratePlayStreamEvent"], true);

    // A fresh read of the mailbox finds the mail left, and only it.
    MailBox::UpdateMail({});
    // Empty until the callback runs, so a callback that never came differs from one that reported
    // false.
    std::optional<bool> refreshed;
    EXPECT_FALSE(Await(MailBox::RefreshMail([&](bool ok) { refreshed = ok; })));
    EXPECT_EQ(refreshed, true);

    // The backend no longer holds the item the cache still names.
    ASSERT_EQ(MailBox::GetMessages().size(), 1u);
    const std::string later = MailBox::GetMessages()[0].instanceId;
    // Consumes the item through PlayFabTasks instead of MailBox, so the backend loses it while the
    // cache keeps it.
    PlayFab::ClientModels::ConsumeItemRequest consume;
    consume.ConsumeCount = 1;
    consume.ItemInstanceId = later;
    ASSERT_FALSE(Await(Talvorin::PlayFabTasks::ConsumeItem(consume, 0, 0)).IsError());
    events.clear();
    const int coins = appRecords->Coins();
    // A list rather than a flag, so a second call of the callback would show up too.
    std::vector<bool> finished;
    const auto finish = [&](bool granted) { finished.push_back(granted); };
    // A cached message yields a value even when the consume is refused; the failure arrives
    // through the callback as false.
    EXPECT_TRUE(Await(MailBox::ResolveMessage(later, finish)).has_value());
    EXPECT_FALSE(Await(MailBox::ResolveMessage(std::string("gone"), finish)).has_value()); // not cached: nothing
    // One entry for two calls: the id that was not cached never reached the callback.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(MailBox::GetNumMessage(), 0u); // a missing item is not worth another try
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "mail_redeemed");
    EXPECT_EQ(events[0].contentId, later);
    // A reported 0, not the -1 that would mean the metric was missing.
    EXPECT_EQ(events[0].coins, 0);
    EXPECT_EQ(events[0].error, "ItemNotFound");
    EXPECT_EQ(appRecords->Coins(), coins);
}

} // namespace
