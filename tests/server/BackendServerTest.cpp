/*
 * Runs a backend server inside the test process and talks to it over loopback HTTP, checking
 * statuses, error codes and what later calls can still see. The fixture gives each test its own
 * directory, database and server, on a clock that moves when the test moves it. Most tests log in
 * first and pass the ticket or entity token from that login to later calls, whose replies are
 * boiled down to a small answer struct. Some go below HTTP, to the store or the raw files on disk.
 * One closing test opens an event store with no server at all.
 */
#include "server/BackendServer.h"
#include "server/AccountStore.h"
#include "server/EventStore.h"
#include "server/Sha256.h"
#include "server/Store.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One reply, reduced to status and parsed JSON. The accessors expect body to be a JSON object: on
// a null or unparsable body nlohmann's value() and at() throw, which ends the test with a failure.
struct Answer {
    // Zero is no HTTP status, so it marks a request that got no reply at all.
    int status = 0;
    json body;
    // A reply without the field reads as 0, which is why tests compare with 0 to say that a call
    // succeeded.
    int ErrorCode() const { return body.value("errorCode", 0); }
    std::string Error() const { return body.value("error", std::string()); }
    // at() throws when there is no data, so an error reply stops the test here. The reference
    // points into this Answer, so a caller holding a temporary must copy what it needs within the
    // same expression.
    const json& Data() const { return body.at("data"); }
};

// A fixed starting time, so that expiry checks do not depend on the machine's clock.
constexpr std::int64_t kStartMs = 1'700'000'000'000;

// GoogleTest builds a new fixture object for each test, so accounts, faults and clock moves do not
// carry over from one to the next.
class BackendServerTest : public ::testing::Test {
protected:
    // Lays out the content tree, one file beside it and the title data, then starts a server that
    // accepts injected faults.
    void SetUp() override {
        // The random suffix keeps test processes running at the same time out of each other's
        // directories.
        std::random_device rd;
        mDir = fs::temp_directory_path() / ("mirelo-server-test-" + std::to_string(rd()));
        fs::create_directories(mDir / "content/android/m1");
        // These 12 bytes are the size that the range test counts with; changing the text changes
        // its expected offsets.
        Write(mDir / "content/android/m1/book_abc", "bundle bytes");
        // This file sits next to the content folder, not in it. Its text showing up in a reply
        // would prove that a path got out of the tree.
        Write(mDir / "secret.txt", "outside the tree");
        // The link's own path lies inside the tree and has no dots in it, so checking the path
        // text alone would let it through to the outside file.
        fs::create_symlink(mDir / "secret.txt", mDir / "content/android/m1/escape");
        // The first value is JSON carried as a string, hence the doubled escaping. Having two keys
        // lets the login test show that just the requested one comes back.
        Write(mDir / "title.json", R"({"abm_android":"{\"h\":\"m1\"}","ver_android":"2.42"})");
        StartServer(true);
    }

    // The server goes first, so that the database is closed before its directory is deleted.
    void TearDown() override {
        mServer.reset();
        // With an error code argument remove_all reports a failed delete instead of throwing out
        // of the teardown.
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    // Starts a server over the test's directory, replacing the one that runs. Because the database
    // path stays the same, a second call acts as a restart that finds the earlier accounts and
    // sessions.
    void StartServer(bool testFaults, const std::string& publicUrl = "", const std::string& callLog = "") {
        // The old server must be gone before the new one opens the same database.
        mServer.reset();
        Server::BackendOptions options;
        options.dbPath = (mDir / "backend.sqlite").string();
        options.contentDir = (mDir / "content").string();
        options.titleDataFile = (mDir / "title.json").string();
        options.testFaults = testFaults;
        options.publicBaseUrl = publicUrl;
        options.callLogFile = callLog;
        options.threads = 8;
        // The server reads the test's clock through this pointer, so adding to mNowMs moves time
        // for sessions and tokens without waiting.
        options.clockMs = [this] { return mNowMs.load(); };
        mServer = std::make_unique<Server::BackendServer>(options);
        const auto started = mServer->Start();
        ASSERT_TRUE(started.ok()) << started.error();
        // Start answers with the port, so the client has to be rebuilt with each server; one kept
        // from before a restart could point at the wrong port.
        mClient = std::make_unique<httplib::Client>("127.0.0.1", *started);
    }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line runs. Binary mode keeps them exactly as given.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // Turns a transport result into an Answer, leaving status 0 and a null body when no response
    // came.
    static Answer ToAnswer(const httplib::Result& res) {
        Answer answer;
        if (!res)
            return answer;
        answer.status = res->status;
        // The last argument turns parse exceptions off: a body that is not JSON becomes a
        // discarded value instead.
        answer.body = json::parse(res->body, nullptr, false);
        return answer;
    }

    // Sends a JSON body to a /Client/ call. Use PostRaw for other paths, entity tokens or text
    // that is not valid JSON.
    Answer Post(const std::string& call, const json& body, const std::string& ticket = "") {
        return PostRaw("/Client/" + call, body.dump(), ticket);
    }

    // Takes the body as plain text so that tests can send broken JSON.
    Answer PostRaw(const std::string& path, const std::string& body, const std::string& ticket = "",
                   const std::string& entity = "") {
        httplib::Headers headers;
        // An empty ticket sends no header at all, so the default argument tests a caller with no
        // session, not one with an empty ticket.
        if (!ticket.empty())
            headers.emplace("X-Authorization", ticket);
        if (!entity.empty())
            headers.emplace("X-EntityToken", entity);
        return ToAnswer(mClient->Post(path.c_str(), headers, body, "application/json"));
    }

    // Logs a device in (creating its account) and returns the login's data.
    json LoginDevice(const std::string& deviceId, const json& infoParams = nullptr) {
        // CreateAccount makes this work for new and known devices alike; logging in twice with one
        // id gives the same account and a new ticket.
        json body{{"AndroidDeviceId", deviceId}, {"CreateAccount", true}, {"TitleId", "T"}};
        // The default nullptr becomes a JSON null, and the field is then left out of the request.
        if (!infoParams.is_null())
            body["InfoRequestParameters"] = infoParams;
        const Answer a = Post("LoginWithAndroidDeviceID", body);
        EXPECT_EQ(a.status, 200) << a.body.dump();
        // A failed login gives an empty object, so value() lookups on the result fall back to
        // their defaults instead of throwing.
        return a.body.is_object() && a.body.contains("data") ? a.Data() : json::object();
    }

    // Every call is a full login, which creates the account if the device is unknown. The result
    // is empty when the login failed.
    std::string Ticket(const std::string& deviceId) { return LoginDevice(deviceId).value("SessionTicket", ""); }

    // A fresh token of the stand-in provider `kind` for `subject`.
    std::string ProviderToken(const std::string& kind, const std::string& subject) {
        // Signs in at the server's own provider route, so a token is issued at the current mNowMs
        // and ages from there.
        const Answer a = PostRaw("/provider/" + kind + "/sign-in", json{{"subject", subject}}.dump());
        EXPECT_EQ(a.status, 200) << kind;
        return a.body.value("token", "");
    }

    // Feeds the seed straight to the server object, with no HTTP in between. The report maps each
    // seeded ref to its account id; a failed seed gives null.
    json Seed(const json& seed) {
        auto report = mServer->ApplySeed(seed);
        EXPECT_TRUE(report.ok()) << report.error();
        return report ? *report : json();
    }

    fs::path mDir;
    // Atomic because the server's worker threads read it while the test thread moves it forward.
    std::atomic<std::int64_t> mNowMs{kStartMs};
    std::unique_ptr<Server::BackendServer> mServer;
    // Bound to the port of the current mServer, and replaced together with it in StartServer.
    std::unique_ptr<httplib::Client> mClient;
};

// Follows one device through refusal, creation, return, restart and finally the bytes left on
// disk.
TEST_F(BackendServerTest, DeviceLoginFindsCreatesAndReturnsRequestedPayload) {
    // Without CreateAccount an unknown device is an error and leaves no account behind, so the
    // next login can still report NewlyCreated.
    const Answer unknown =
        Post("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "dev-secret-id"}, {"CreateAccount", false}});
    EXPECT_EQ(unknown.status, 400);
    EXPECT_EQ(unknown.ErrorCode(), 1001);
    EXPECT_EQ(unknown.Error(), "AccountNotFound");

    // A braced list of plain strings becomes a JSON array, so TitleDataKeys is a list of one key.
    const json params{{"GetUserAccountInfo", true},  {"GetTitleData", true},     {"TitleDataKeys", {"ver_android"}},
                      {"GetPlayerStatistics", true}, {"GetUserInventory", true}, {"GetUserReadOnlyData", true}};
    const json first = LoginDevice("dev-secret-id", params);
    EXPECT_TRUE(first.value("NewlyCreated", false));
    EXPECT_FALSE(first.value("PlayFabId", "").empty());
    EXPECT_GE(first.value("SessionTicket", "").size(), 32u);
    EXPECT_FALSE(first["EntityToken"].value("EntityToken", "").empty());
    const json& payload = first["InfoResultPayload"];
    // The title file holds two keys; comparing the whole object shows that the other one was left
    // out.
    EXPECT_EQ(payload["TitleData"], json({{"ver_android", "2.42"}}));
    EXPECT_EQ(payload["AccountInfo"]["PlayFabId"], first["PlayFabId"]);
    EXPECT_TRUE(payload["AccountInfo"].contains("AndroidDeviceInfo"));
    EXPECT_TRUE(payload["PlayerStatistics"].is_array());
    EXPECT_TRUE(payload["UserInventory"].is_array());
    EXPECT_TRUE(payload["UserReadOnlyData"].is_object());
    EXPECT_FALSE(payload.contains("UserData")); // not asked for

    // One minute passes, so the second login happens at a later time than the first.
    mNowMs += 60'000;
    const json again = LoginDevice("dev-secret-id");
    EXPECT_FALSE(again.value("NewlyCreated", true));
    EXPECT_EQ(again["PlayFabId"], first["PlayFabId"]);
    EXPECT_TRUE(again.contains("LastLoginTime"));
    // Each login issues its own ticket, and the earlier one is not handed out again.
    EXPECT_NE(again["SessionTicket"], first["SessionTicket"]);

    // A restart keeps accounts and sessions: identity hashes and tickets still match.
    StartServer(true);
    EXPECT_EQ(LoginDevice("dev-secret-id")["PlayFabId"], first["PlayFabId"]);
    // The ticket was issued by the server before the restart, so sessions must be stored in the
    // database and not just in memory.
    EXPECT_EQ(Post("GetTime", json::object(), again["SessionTicket"]).status, 200);

    // The device id is a credential: neither it nor a ticket may sit in the database in clear.
    mServer.reset();
    std::string bytes;
    // SQLite may keep recent writes in the -wal file, so searching the main file alone could miss
    // them. If there is no such file the stream reads nothing.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(mDir / (std::string("backend.sqlite") + suffix), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(bytes.find("dev-secret-id"), std::string::npos);
    // An empty ticket would be found at position 0, so a login without one fails here instead of
    // passing unnoticed.
    EXPECT_EQ(bytes.find(first.value("SessionTicket", "")), std::string::npos);
}

// Covers a call with no ticket, with an unknown one and with an expired one; all three answer
// 1074.
TEST_F(BackendServerTest, CallsWithoutValidSessionAreRefused) {
    const std::string ticket = Ticket("dev-a");
    // Shows that the ticket works now, so the later refusal can come only from the clock.
    EXPECT_EQ(Post("GetTime", json::object(), ticket).status, 200);

    const Answer none = Post("GetTime", json::object());
    EXPECT_EQ(none.status, 401);
    EXPECT_EQ(none.ErrorCode(), 1074);
    EXPECT_EQ(Post("GetTime", json::object(), "not-a-ticket").ErrorCode(), 1074);

    mNowMs += 25LL * 3600 * 1000; // past the 24 h lifetime
    const Answer expired = Post("GetTime", json::object(), ticket);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.ErrorCode(), 1074);
    EXPECT_EQ(expired.Error(), "NotAuthenticated");

    // This call wants an entity token, not a session ticket, and reports its absence with a code
    // of its own.
    const Answer noEntity =
        PostRaw("/Profile/GetTitlePlayersFromMasterPlayerAccountIds", R"({"MasterPlayerAccountIds":["X"]})");
    EXPECT_EQ(noEntity.ErrorCode(), 1334);
}

TEST_F(BackendServerTest, UserDataRoundTripsWithRisingVersions) {
    const std::string ticket = Ticket("dev-a");
    // The value is JSON inside a string. The server must hand it back character for character,
    // which the added space in the second update checks.
    const std::string global = R"({"mVersion":7,"coins":12})";
    const Answer first = Post("UpdateUserData", {{"Data", {{"global", global}, {"story", "{}"}}}}, ticket);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    const int v1 = first.Data()["DataVersion"];

    // Sends just one of the two keys; story must survive, so an update merges by key and does not
    // replace the whole set.
    const Answer second = Post("UpdateUserData", {{"Data", {{"global", global + " "}}}}, ticket);
    const int v2 = second.Data()["DataVersion"];
    EXPECT_GT(v2, v1);

    const Answer read = Post("GetUserData", {{"Keys", {"global", "story"}}}, ticket);
    EXPECT_EQ(read.Data()["DataVersion"], v2);
    EXPECT_EQ(read.Data()["Data"]["global"]["Value"], global + " ");
    EXPECT_EQ(read.Data()["Data"]["story"]["Value"], "{}");
    EXPECT_EQ(read.Data()["Data"]["global"]["Permission"], "Private");

    // Asking with the version the client already holds brings back no entries.
    const Answer unchanged = Post("GetUserData", {{"IfChangedFromDataVersion", v2}}, ticket);
    EXPECT_TRUE(unchanged.Data()["Data"].empty());

    const Answer removed = Post("UpdateUserData", {{"KeysToRemove", {"story"}}}, ticket);
    // Removing a key counts as a change too, otherwise a client that asks by version would never
    // learn of it.
    EXPECT_GT(removed.Data()["DataVersion"].get<int>(), v2);
    EXPECT_FALSE(Post("GetUserData", json::object(), ticket).Data()["Data"].contains("story"));
}

// One account holds data and mail, the other tries to read, clean up and delete. The first account
// is then read again to show that nothing of it changed.
TEST_F(BackendServerTest, PlayersReachOnlyTheirOwnRecords) {
    const json report =
        Seed({{"accounts",
               {{{"ref", "alice"}, {"androidDeviceIds", {"dev-alice"}}, {"readOnlyData", {{"mail_1", "{}"}}}}}}});
    // The id comes from the seed report, so the second player can name the first one's account
    // exactly.
    const std::string aliceId = report["accounts"]["alice"];
    const std::string alice = Ticket("dev-alice");
    ASSERT_EQ(Post("UpdateUserData", {{"Data", {{"global", "alice's"}}}}, alice).status, 200);

    const std::string bob = Ticket("dev-bob");
    const Answer peek = Post("GetUserData", {{"PlayFabId", aliceId}}, bob);
    EXPECT_EQ(peek.ErrorCode(), 1089);
    EXPECT_EQ(Post("GetPlayerProfile", {{"PlayFabId", aliceId}}, bob).ErrorCode(), 1089);
    // Without an id the call means the caller's own data, which is empty for a new account.
    EXPECT_TRUE(Post("GetUserData", json::object(), bob).Data()["Data"].empty());

    // Bob's cleanup and deletion touch Bob only.
    const json cleanup{{"FunctionName", "CleanupMailbox"}, {"FunctionParameter", {{"messageref", "mail_1"}}}};
    // The mail exists, but in the other account. The cleanup looks in the caller's records, so it
    // reports that nothing was removed.
    EXPECT_FALSE(Post("ExecuteCloudScript", cleanup, bob).Data()["FunctionResult"]["removed"].get<bool>());
    const Answer deleted = Post("ExecuteCloudScript", {{"FunctionName", "DeleteAccount"}}, bob);
    // The script reports success in a field called error, so a client must look at the text and
    // not at the field's presence.
    EXPECT_EQ(deleted.Data()["FunctionResult"], json({{"error", "delete OK"}}));
    // Deleting the account ends its sessions as well, and below, its device id is unknown again.
    EXPECT_EQ(Post("GetTime", json::object(), bob).ErrorCode(), 1074);
    EXPECT_EQ(Post("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "dev-bob"}}).ErrorCode(), 1001);

    const Answer mine = Post("GetUserReadOnlyData", json::object(), alice);
    EXPECT_TRUE(mine.Data()["Data"].contains("mail_1"));
    EXPECT_EQ(Post("GetUserData", json::object(), alice).Data()["Data"]["global"]["Value"], "alice's");
}

// Sends odd paths, keys and coupon codes, each next to a normal request that must still work.
TEST_F(BackendServerTest, HostileInputOnlyAnswersErrors) {
    Seed({{"coupons", {{{"code", "REAL-CODE"}, {"items", {"coinPack25"}}}}}});
    const std::string ticket = Ticket("dev-a");

    // The proper path works, so the refusals below are not just a broken content route.
    EXPECT_EQ(mClient->Get("/content/android/m1/book_abc")->body, "bundle bytes");
    for (const char* path :
         {"/content/../secret.txt", "/content/android/%2e%2e/%2e%2e/secret.txt", "/content/android/m1/escape",
          "/content//etc/passwd", "/content/android\\m1\\book_abc", "/content/android/m1/missing"}) {
        // The cases are parent steps written plainly and as %2e%2e, the symbolic link, a doubled
        // slash, backslashes and a file that does not exist.
        const auto res = mClient->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_GE(res->status, 400) << path;
        EXPECT_EQ(res->body.find("outside the tree"), std::string::npos) << path;
    }
    // The download call applies the same rules to keys. The one with a single dot names an
    // existing file and is still refused, as it is not the plain form of the path.
    for (const char* key : {"../secret.txt", "/etc/passwd", "android/./m1/book_abc", "android/m1/escape"})
        EXPECT_NE(Post("GetContentDownloadUrl", {{"Key", key}}, ticket).status, 200) << key;
    const Answer url = Post("GetContentDownloadUrl", {{"Key", "android/m1/book_abc"}}, ticket);
    EXPECT_EQ(url.Data()["URL"], mServer->BaseUrl() + "/content/android/m1/book_abc");

    for (const char* code : {"' OR '1'='1", "REAL-CODE'; DROP TABLE coupons; --", "%", ""}) {
        const Answer a = Post("RedeemCoupon", {{"CouponCode", code}, {"CatalogVersion", "RewardItems"}}, ticket);
        // A code that matches nothing gives 1016. For the empty string code[0] is the terminating
        // zero, so 1000 is expected.
        EXPECT_EQ(a.ErrorCode(), code[0] ? 1016 : 1000) << code;
    }
    // The real coupon still redeems after the quoted SQL above, so its text was treated as data
    // and the table is still there.
    const Answer redeemed =
        Post("RedeemCoupon", {{"CouponCode", "REAL-CODE"}, {"CatalogVersion", "RewardItems"}}, ticket);
    ASSERT_EQ(redeemed.status, 200) << redeemed.body.dump();
    EXPECT_EQ(redeemed.Data()["GrantedItems"][0]["ItemId"], "coinPack25");
    // The same account cannot redeem a code twice.
    EXPECT_EQ(Post("RedeemCoupon", {{"CouponCode", "REAL-CODE"}}, ticket).ErrorCode(), 1226);
}

// Pairs each kind of malformed request with its HTTP status and service code. A valid ticket goes
// along, so that the session check cannot be what refuses them.
TEST_F(BackendServerTest, MalformedRequestsGetTheServiceErrors) {
    const std::string ticket = Ticket("dev-a");
    struct Case {
        std::string path;
        std::string body;
        int status;
        int code;
    } cases[] = {
        {"/Client/GetTime", "{not json", 400, 1000},
        {"/Client/GetTime", "[1,2]", 400, 1000},
        {"/Client/UpdateUserData", R"({"Data":{"global":5}})", 400, 1000},
        {"/Client/NoSuchCall", "{}", 404, 1131},
        {"/Client/GetFriendsList", "{}", 400, 1520},
        {"/Client/UpdateUserData", R"({"Data":{"k":")" + std::string(1 << 20, 'x') + R"("}})", 413, 1068},
    };
    // The last case carries 1,048,576 characters in one value, so the body as a whole is larger
    // than 1 MiB and gets 413.
    for (const auto& c : cases) {
        const Answer a = PostRaw(c.path, c.body, ticket);
        // The body is cut to 40 characters, or a failure would print the whole megabyte.
        EXPECT_EQ(a.status, c.status) << c.path << " " << c.body.substr(0, 40);
        EXPECT_EQ(a.ErrorCode(), c.code) << c.path << " " << c.body.substr(0, 40);
        // The reply body repeats the HTTP status in its code field, and the two must agree.
        EXPECT_EQ(a.body.value("code", 0), c.status);
    }
}

// Account a takes identities and b tries to take them too, first plainly and then by force.
TEST_F(BackendServerTest, LinkingAnswersConflictCodes) {
    const std::string a = Ticket("dev-a");
    const std::string b = Ticket("dev-b");
    // Reduces a call to its error code, where 0 means that the link or unlink went through.
    const auto link = [&](const std::string& ticket, const char* call, json body) {
        return Post(call, body, ticket).ErrorCode();
    };
    // Makes a new token on each call. Google's can be used once, so reusing one would answer with
    // a token error and hide the conflict being tested.
    const auto google = [&] { return ProviderToken("google", "g-1"); };
    const auto facebook = [&] { return ProviderToken("facebook", "f-1"); };
    const auto apple = [&] { return ProviderToken("apple", "ap-1"); };

    // The account's own device gives 1119, while a device that belongs to another account gives
    // 1118.
    EXPECT_EQ(link(a, "LinkAndroidDeviceID", {{"AndroidDeviceId", "dev-a"}}), 1119);
    EXPECT_EQ(link(a, "LinkAndroidDeviceID", {{"AndroidDeviceId", "dev-b"}}), 1118);
    EXPECT_EQ(link(a, "LinkGoogleAccount", {{"ServerAuthCode", google()}}), 0);
    // 1011 says this account already has a Google link; 1012 on the next line says the identity
    // belongs to another account.
    EXPECT_EQ(link(a, "LinkGoogleAccount", {{"ServerAuthCode", google()}}), 1011);
    EXPECT_EQ(link(b, "LinkGoogleAccount", {{"ServerAuthCode", google()}}), 1012);
    EXPECT_EQ(link(a, "LinkFacebookAccount", {{"AccessToken", facebook()}}), 0);
    EXPECT_EQ(link(b, "LinkFacebookAccount", {{"AccessToken", facebook()}}), 1012);
    EXPECT_EQ(link(a, "LinkApple", {{"IdentityToken", apple()}}), 0);
    EXPECT_EQ(link(b, "LinkApple", {{"IdentityToken", apple()}}), 1184);
    // Nothing was linked to b, since its attempts above were refused.
    EXPECT_EQ(link(b, "UnlinkGoogleAccount", json::object()), 1014);
    EXPECT_EQ(link(b, "UnlinkApple", json::object()), 1014);

    // Forcing moves the identity: the provider login now lands on b.
    EXPECT_EQ(link(b, "LinkGoogleAccount", {{"ServerAuthCode", google()}, {"ForceLink", true}}), 0);
    // CreateAccount is off, so this login can succeed only by finding an account that holds the
    // identity.
    const Answer login = Post("LoginWithGoogleAccount", {{"ServerAuthCode", google()}, {"CreateAccount", false}});
    EXPECT_EQ(login.Data()["PlayFabId"], LoginDevice("dev-b")["PlayFabId"]);
    EXPECT_EQ(link(a, "UnlinkGoogleAccount", json::object()), 1014);

    EXPECT_EQ(link(a, "LinkAndroidDeviceID", {{"AndroidDeviceId", "dev-b"}, {"ForceLink", true}}), 0);
    // After the forced link both devices open the same account, a, and dev-b no longer leads to b.
    EXPECT_EQ(LoginDevice("dev-b")["PlayFabId"], LoginDevice("dev-a")["PlayFabId"]);
    EXPECT_EQ(link(a, "UnlinkAndroidDeviceID", {{"AndroidDeviceId", "dev-b"}}), 0);
    // The second unlink finds nothing, which shows that the first one really removed the device.
    EXPECT_EQ(link(a, "UnlinkAndroidDeviceID", {{"AndroidDeviceId", "dev-b"}}), 1014);
}

// Logins and links take only tokens the stand-in provider issued, for the subject it issued them
// for; Google's are single-use, and every token expires.
TEST_F(BackendServerTest, ProviderTokensAreCheckedAndExpire) {
    const std::string ticket = Ticket("dev-a");
    struct Case {
        const char* kind;
        const char* login;
        const char* field;
        // The code this provider's login gives for any token it does not accept: made up, used up
        // or expired.
        int forged;
        // Whether the same token may log in a second time.
        bool reusable;
        // Time from issue until the token is refused, measured on the test's clock.
        std::int64_t lifetimeMs;
    };
    const Case cases[] = {
        {"google", "LoginWithGoogleAccount", "ServerAuthCode", 1026, false, 10 * 60'000},
        {"facebook", "LoginWithFacebook", "AccessToken", 1013, true, 24 * 60 * 60'000},
        {"apple", "LoginWithApple", "IdentityToken", 1273, true, 10 * 60'000},
    };
    for (const auto& c : cases) {
        const auto login = [&](const std::string& token) {
            return Post(c.login, {{c.field, token}, {"CreateAccount", true}});
        };
        EXPECT_EQ(login("alice").ErrorCode(), c.forged) << c.kind << ": a subject is not a token";
        // A valid session ticket is a real credential, but not a provider token.
        EXPECT_EQ(login(ticket).ErrorCode(), c.forged) << c.kind;
        const std::string token = ProviderToken(c.kind, "alice");
        const Answer first = login(token);
        ASSERT_EQ(first.status, 200) << c.kind;
        EXPECT_TRUE(first.Data()["NewlyCreated"].get<bool>());
        EXPECT_EQ(login(token).ErrorCode(), c.reusable ? 0 : c.forged) << c.kind;
        // A token of one provider is nothing to another.
        const char* other = std::string(c.kind) == "google" ? "LoginWithApple" : "LoginWithGoogleAccount";
        // Google tokens are tried at Apple, and Facebook and Apple tokens at Google, so the chosen
        // login is never the token's own.
        const char* otherField = std::string(c.kind) == "google" ? "IdentityToken" : "ServerAuthCode";
        EXPECT_NE(Post(other, {{otherField, ProviderToken(c.kind, "alice")}, {"CreateAccount", true}}).status, 200);

        const std::string late = ProviderToken(c.kind, "alice");
        // Moves the clock by exactly the lifetime: a token issued at 0 with 600,000 ms is already
        // refused at 600,000, so the last moment is not included.
        mNowMs += c.lifetimeMs;
        EXPECT_EQ(login(late).ErrorCode(), c.forged) << c.kind << ": expired";
        // A new token for the same subject opens the same account, so the token's expiry does not
        // affect the link.
        const Answer again = login(ProviderToken(c.kind, "alice"));
        ASSERT_EQ(again.status, 200);
        EXPECT_EQ(again.Data()["PlayFabId"], first.Data()["PlayFabId"]) << c.kind << ": the subject is the identity";
    }
    // Seeds name the provider's subject directly, with no token involved.
    const json seed{{"accounts", {{{"google", "bob"}, {"ref", "bob"}}}}};
    Seed(seed);
    // No CreateAccount is sent, so success means that the seeded account was found by its subject.
    const Answer seeded = Post("LoginWithGoogleAccount", {{"ServerAuthCode", ProviderToken("google", "bob")}});
    ASSERT_EQ(seeded.status, 200);
    EXPECT_FALSE(seeded.Data()["NewlyCreated"].get<bool>());

    // A missing, empty or non-string subject gives 400; an unknown provider or action gives 404.
    const auto bad = [&](const std::string& path, const std::string& body) { return PostRaw(path, body).status; };
    EXPECT_EQ(bad("/provider/google/sign-in", "{}"), 400);
    EXPECT_EQ(bad("/provider/google/sign-in", R"({"subject":""})"), 400);
    EXPECT_EQ(bad("/provider/google/sign-in", R"({"subject":7})"), 400);
    EXPECT_EQ(bad("/provider/yahoo/sign-in", R"({"subject":"a"})"), 404);
    EXPECT_EQ(bad("/provider/google/other", R"({"subject":"a"})"), 404);
}

// The call log names each call with its body and outcome, and keeps no credential in the clear.
TEST_F(BackendServerTest, CallLogHashesCredentials) {
    const fs::path logFile = mDir / "calls.jsonl";
    // The fixture's server keeps no call log, so it is restarted with one before the first call
    // that should be recorded.
    StartServer(true, "", logFile.string());
    const std::string token = ProviderToken("google", "alice");
    // This login fails on purpose, to show that refused calls are logged with their error code.
    Post("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "dev-secret-id"}, {"CreateAccount", false}});
    const std::string ticket = Ticket("dev-secret-id");
    Post("LoginWithGoogleAccount", {{"ServerAuthCode", token}, {"CreateAccount", true}});
    Post("UpdateUserData", {{"Data", {{"global", "{}"}}}}, ticket);
    // Stopping the server first makes sure that the log is complete before it is read.
    mServer.reset();

    std::ifstream in(logFile);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    // Four client calls were made. The provider sign-in is not among the lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "LoginWithAndroidDeviceID");
    EXPECT_EQ(lines[0]["errorCode"], 1001);
    // The hash is the plain SHA-256 of the value, so equal credentials can be matched across
    // lines. Ordinary fields such as CreateAccount stay readable.
    EXPECT_EQ(lines[0]["body"]["AndroidDeviceId"], Server::Sha256::HexDigest("dev-secret-id"));
    EXPECT_EQ(lines[0]["body"]["CreateAccount"], false);
    EXPECT_EQ(lines[1]["errorCode"], 0);
    EXPECT_EQ(lines[2]["body"]["ServerAuthCode"], Server::Sha256::HexDigest(token));
    EXPECT_EQ(lines[3]["call"], "UpdateUserData");
    EXPECT_EQ(lines[3]["body"]["Data"]["global"], "{}");
    std::ifstream raw(logFile);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(raw)), {});
    // Searches the raw bytes, so a credential is found wherever it was written and not just in the
    // fields checked above.
    for (const std::string& secret : {std::string("dev-secret-id"), token, ticket})
        EXPECT_EQ(bytes.find(secret), std::string::npos);
    // The owner may read and write the log, and nobody else has any access.
    EXPECT_EQ(fs::status(logFile).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(BackendServerTest, MailIsConsumedOnceAndCleanedUp) {
    const json seed{{"accounts",
                     {{{"androidDeviceIds", {"dev-a"}},
                       {"mail", {{{"ref", "gift_1"}, {"body", {{"Title", "Hello"}, {"Flags", "RedeemAtLogin"}}}}}}}}}};
    Seed(seed);
    Seed(seed); // seeding again adds no second item for the same mail
    const json login = LoginDevice("dev-a", {{"GetUserInventory", true}, {"GetUserReadOnlyData", true}});
    // One item after two seeds: the mail's ref decides whether it was already delivered.
    ASSERT_EQ(login["InfoResultPayload"]["UserInventory"].size(), 1u);
    const std::string ticket = login["SessionTicket"];
    const json& item = login["InfoResultPayload"]["UserInventory"][0];
    // A mail shows up twice, as an inventory item named "mail." plus its ref and as a read-only
    // entry under the ref. Consuming deals with the first, the cleanup script with the second.
    EXPECT_EQ(item["ItemId"], "mail.gift_1");
    EXPECT_EQ(item["CustomData"]["ref"], "gift_1");
    EXPECT_TRUE(login["InfoResultPayload"]["UserReadOnlyData"].contains("gift_1"));

    const json consume{{"ItemInstanceId", item["ItemInstanceId"]}, {"ConsumeCount", 1}};
    const Answer used = Post("ConsumeItem", consume, ticket);
    EXPECT_EQ(used.Data()["ItemInstanceId"], item["ItemInstanceId"]);
    EXPECT_EQ(used.Data()["RemainingUses"], 0);
    // The single use is gone, so repeating the same request is an error and not a second success.
    EXPECT_EQ(Post("ConsumeItem", consume, ticket).ErrorCode(), 1047);

    const json cleanup{{"FunctionName", "CleanupMailbox"}, {"FunctionParameter", {{"messageref", "gift_1"}}}};
    // Consuming the item left the read-only entry in place, so there is still something to remove.
    EXPECT_TRUE(Post("ExecuteCloudScript", cleanup, ticket).Data()["FunctionResult"]["removed"].get<bool>());
    EXPECT_FALSE(Post("GetUserReadOnlyData", json::object(), ticket).Data()["Data"].contains("gift_1"));
}

TEST_F(BackendServerTest, CloudScriptsFeedStatisticsAndSegments) {
    // One segment takes everybody; the other depends on a statistic that a script sets further
    // down.
    Seed({{"segments",
           {{{"id", "SEG_ALL"}, {"name", "All Players"}, {"rule", {{"all", true}}}},
            {{"id", "SEG_NOTIF"},
             {"name", "Notifications On"},
             {"rule", {{"statistic", "NotificationToggle"}, {"min", 1}}}}}}});
    const std::string ticket = Ticket("dev-a");
    const json version{{"FunctionName", "UpdateVersionNumberStatistic"},
                       {"FunctionParameter", {{"versionNumber", "2.42.1"}, {"initializeNotificationCountStat", true}}}};
    EXPECT_FALSE(Post("ExecuteCloudScript", version, ticket).Data().contains("Error"));
    const json stats = Post("GetPlayerStatistics", json::object(), ticket).Data()["Statistics"];
    // The statistic must exist with the value 0. A lookup that found no entry would not be enough.
    EXPECT_NE(std::find_if(stats.begin(), stats.end(),
                           [](const json& s) { return s["StatisticName"] == "Notification_Count" && s["Value"] == 0; }),
              stats.end());

    // The toggle statistic has not been set, so just the first segment matches.
    EXPECT_EQ(Post("GetPlayerSegments", json::object(), ticket).Data()["Segments"].size(), 1u);
    const json segments{{"FunctionName", "UpdateReaderSegments"},
                        {"FunctionParameter", {{"notificationToggleValue", true}}}};
    Post("ExecuteCloudScript", segments, ticket);
    const json now = Post("GetPlayerSegments", json::object(), ticket).Data()["Segments"];
    // The script stored true as a statistic that reaches the rule's minimum of 1, so the second
    // segment now matches as well.
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[1], json({{"Id", "SEG_NOTIF"}, {"Name", "Notifications On"}}));

    const Answer missing = Post("ExecuteCloudScript", {{"FunctionName", "NoSuchFunction"}}, ticket);
    // An unknown script is no HTTP error: the call itself succeeds and the problem is reported
    // inside its data.
    EXPECT_EQ(missing.status, 200);
    EXPECT_EQ(missing.Data()["Error"]["Error"], "CloudScriptNotFound");
}

TEST_F(BackendServerTest, FaultsFailCallsThenClear) {
    const std::string ticket = Ticket("dev-a");
    // Uses mClient at the time of the call, so it also works after the restart at the end.
    const auto fault = [&](const json& body) {
        return mClient->Post("/admin/faults", body.dump(), "application/json")->status;
    };

    ASSERT_EQ(fault({{"call", "GetTime"}, {"count", 2}, {"errorCode", 1123}, {"httpStatus", 503}}), 200);
    // The fault has a count of 2, so two calls fail and the third is answered normally.
    for (int i = 0; i < 2; ++i) {
        const Answer a = Post("GetTime", json::object(), ticket);
        EXPECT_EQ(a.status, 503);
        EXPECT_EQ(a.ErrorCode(), 1123);
        EXPECT_EQ(a.Error(), "ServiceUnavailable");
    }
    EXPECT_EQ(Post("GetTime", json::object(), ticket).status, 200);

    ASSERT_EQ(fault({{"call", "GetTime"}, {"delayMs", 20}}), 200); // late, but answered normally
    EXPECT_EQ(Post("GetTime", json::object(), ticket).status, 200);

    // Unlike the fault above, this one ends the session itself. GetTime was not named in it and is
    // refused too.
    ASSERT_EQ(fault({{"call", "GetUserData"}, {"expireTicket", true}}), 200);
    EXPECT_EQ(Post("GetUserData", json::object(), ticket).ErrorCode(), 1074);
    EXPECT_EQ(Post("GetTime", json::object(), ticket).ErrorCode(), 1074);

    const std::string fresh = Ticket("dev-a");
    // The star matches any call. It is cleared before a single one is made, so the next call shows
    // that none of the five remained.
    ASSERT_EQ(fault({{"call", "*"}, {"count", 5}, {"httpStatus", 502}}), 200);
    EXPECT_EQ(mClient->Post("/admin/faults/clear", "", "application/json")->status, 200);
    EXPECT_EQ(Post("GetTime", json::object(), fresh).status, 200);
    // A fault must name the call it applies to.
    EXPECT_EQ(fault({{"count", 1}}), 400);

    // With testFaults off the same route refuses to set faults.
    StartServer(false);
    EXPECT_EQ(fault({{"call", "GetTime"}, {"errorCode", 1123}}), 403);
}

TEST_F(BackendServerTest, ProfileCallAnswersForTheCallerOnly) {
    const json login = LoginDevice("dev-a");
    const std::string entity = login["EntityToken"]["EntityToken"];
    const std::string me = login["PlayFabId"];
    // The session ticket is left empty, so the entity token alone identifies the caller.
    const Answer a = PostRaw("/Profile/GetTitlePlayersFromMasterPlayerAccountIds",
                             json{{"MasterPlayerAccountIds", {me, "SOMEONEELSE"}}}.dump(), "", entity);
    ASSERT_EQ(a.status, 200) << a.body.dump();
    // The unknown id is dropped from the answer without an error.
    EXPECT_EQ(a.Data()["TitlePlayerAccounts"].size(), 1u);
    EXPECT_EQ(a.Data()["TitlePlayerAccounts"][me]["Id"], login["EntityToken"]["Entity"]["Id"]);
    const Answer other = PostRaw("/Profile/GetTitlePlayersFromMasterPlayerAccountIds",
                                 json{{"MasterPlayerAccountIds", {me}}, {"TitleId", "OTHER"}}.dump(), "", entity);
    // The caller's own id under another title also gives an empty result.
    EXPECT_TRUE(other.Data()["TitlePlayerAccounts"].empty());
}

TEST_F(BackendServerTest, CollectorAndLobbyRecordWhatTheyReceive) {
    EXPECT_EQ(mClient->Get("/collect/event?event_type=visited&b=2&a=x%20y")->status, 200);
    const auto records = mServer->GetStore()->Events().ListAnalytics();
    ASSERT_EQ(records.size(), 1u);
    // Parameters are kept as a list of pairs in the order they arrived, b before a, and are
    // percent-decoded: x%20y becomes "x y".
    EXPECT_EQ(json::parse(records[0])["params"], json::parse(R"([["event_type","visited"],["b","2"],["a","x y"]])"));

    const auto auth =
        mClient->Put("/lobby/v5/authenticateWeb", R"({"playerId":"p","serverId":"s","build":1,"appName":"mirelo"})",
                     "application/json");
    EXPECT_EQ(json::parse(auth->body)["Message"], "user exists");
    const auto lobbies = mClient->Post("/lobby/v5/getMultiplayerLobbiesForStripWebV2", "{}", "application/json");
    EXPECT_TRUE(json::parse(lobbies->body)["lobbies"].is_array());
}

// Each request carries 17,408 filler characters. What matters besides the refusal is the last
// check, that no record was left.
TEST_F(BackendServerTest, LobbyAndCollectorRefuseLargeInputBeforeStoringIt) {
    const std::string big = R"({"playerId":"p","pad":")" + std::string(17 * 1024, 'x') + "\"}";
    EXPECT_EQ(mClient->Put("/lobby/v5/authenticateWeb", big, "application/json")->status, 413);
    EXPECT_EQ(mClient->Post("/lobby/v5/getMultiplayerLobbiesForStripWebV2", big, "application/json")->status, 413);
    const auto query = mClient->Get("/collect/event?name=" + std::string(17 * 1024, 'q'));
    ASSERT_TRUE(query);
    // The text is part of the request line here, so the test asks for some error status and not a
    // particular one.
    EXPECT_GE(query->status, 400);
    EXPECT_TRUE(mServer->GetStore()->Events().ListAnalytics().empty());
}

// The file has 12 bytes, at positions 0 to 11. "bytes=-5" means the last five, so it starts at 12
// - 5 = 7.
TEST_F(BackendServerTest, ContentAnswersRangesAgainstTheRealSize) {
    struct Case {
        const char* range;
        int status;
        const char* contentRange;
        const char* body;
    } cases[] = {
        {"bytes=0-5", 206, "bytes 0-5/12", "bundle"}, {"bytes=7-", 206, "bytes 7-11/12", "bytes"},
        {"bytes=-5", 206, "bytes 7-11/12", "bytes"},  {"bytes=99999999999-", 416, "bytes */12", ""},
        {"bytes=9-3", 200, "", "bundle bytes"},
    };
    for (const auto& c : cases) {
        // The start 99999999999 does not fit in 32 bits and lies past the end, hence 416. The
        // reversed range 9-3 is ignored, and the whole file comes with 200.
        const auto res = mClient->Get("/content/android/m1/book_abc", {{"Range", c.range}});
        ASSERT_TRUE(res) << c.range;
        EXPECT_EQ(res->status, c.status) << c.range;
        // A header that was not sent reads as an empty string, which is what the full reply
        // expects.
        EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange) << c.range;
        EXPECT_EQ(res->body, c.body) << c.range;
    }
    const auto multi = mClient->Get("/content/android/m1/book_abc", {{"Range", "bytes=0-1,7-8"}});
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->status, 206);
    // The boundary is the server's choice, so the test compares just the start of the header;
    // rfind with position 0 matches nowhere else.
    EXPECT_EQ(multi->get_header_value("Content-Type").rfind("multipart/byteranges; boundary=", 0), 0u);
    for (const char* piece : {"Content-Range: bytes 0-1/12\r\n\r\nbu\r\n", "Content-Range: bytes 7-8/12\r\n\r\nby\r\n"})
        EXPECT_NE(multi->body.find(piece), std::string::npos) << multi->body;
    const auto head = mClient->Head("/content/android/m1/book_abc");
    ASSERT_TRUE(head);
    // HEAD announces the length of the file without sending it.
    EXPECT_EQ(head->get_header_value("Content-Length"), "12");
}

TEST_F(BackendServerTest, StreamPagesAndMediaSayWhatTheyAre) {
    fs::create_directories(mDir / "content/stream");
    fs::create_directories(mDir / "content/news");
    Write(mDir / "content/stream/live.html", "<html></html>");
    Write(mDir / "content/news/a.PNG", "png");
    Write(mDir / "content/news/v.mp4", "mp4");
    // The type follows the file's ending, whatever its case. A file with no ending gets the
    // general binary type, and /stream serves the same page as /content/stream.
    const std::pair<const char*, const char*> cases[] = {
        {"/stream/live.html", "text/html; charset=utf-8"},
        {"/content/stream/live.html", "text/html; charset=utf-8"},
        {"/content/news/a.PNG", "image/png"},
        {"/content/news/v.mp4", "video/mp4"},
        {"/content/android/m1/book_abc", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) {
        const auto res = mClient->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->get_header_value("Content-Type"), type) << path;
    }
    // The stream folder is the only one under /stream, and the tree's rules still hold.
    for (const char* path : {"/stream/../news/v.mp4", "/stream/%2e%2e/secret.txt", "/stream/nothing.html"}) {
        // The first path names a file that does exist, under content/news, and is still not found
        // by way of /stream.
        const auto res = mClient->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_F(BackendServerTest, ContentAddressesComeFromTheSettingNeverTheHostHeader) {
    const std::string ticket = Ticket("dev-a");
    const auto asked = [&] {
        // Sends a Host header of its own; an address built from it would contain that name.
        httplib::Headers headers{{"X-Authorization", ticket}, {"Host", "evil.example/phish?x="}};
        return ToAnswer(mClient->Post("/Client/GetContentDownloadUrl", headers,
                                      json{{"Key", "android/m1/book_abc"}}.dump(), "application/json"));
    };
    EXPECT_EQ(asked().Data()["URL"], mServer->BaseUrl() + "/content/android/m1/book_abc");
    StartServer(false, "https://cdn.example.org/game");
    // The ticket outlives the restart. The configured address is used with its own path, /game, in
    // front of the content path.
    EXPECT_EQ(asked().Data()["URL"], "https://cdn.example.org/game/content/android/m1/book_abc");
}

// At the store, below the transport: the logins race each other for the write lock only.
TEST_F(BackendServerTest, SimultaneousFirstLoginsOfOneIdentityShareOneAccount) {
    constexpr int kLogins = 64;
    auto& accounts = mServer->GetStore()->Accounts();
    const std::string hash = accounts.IdentityHash("custom", "new-player");
    // Sized up front, so each thread writes to its own element and needs no lock.
    std::vector<Server::LoginRecord> logins(kLogins);
    std::vector<std::thread> threads;
    for (int i = 0; i < kLogins; ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // start.
        threads.emplace_back([&, i] {
            Server::SessionKeys session{"ticket-" + std::to_string(i), "entity-" + std::to_string(i), kStartMs + 1000};
            logins[static_cast<std::size_t>(i)] = accounts.Login("custom", hash, true, session, kStartMs);
        });
    }
    // The results may be read only once every thread has finished writing.
    for (auto& t : threads)
        t.join();
    std::set<std::int64_t> ids;
    int created = 0;
    for (const auto& login : logins) {
        ASSERT_EQ(login.status, Server::LoginRecord::Status::LoggedIn);
        ids.insert(login.account.id);
        created += login.created ? 1 : 0;
    }
    EXPECT_EQ(ids.size(), 1u);
    // Exactly one login reports that it created the account, so a first-login reward tied to that
    // flag would be given once.
    EXPECT_EQ(created, 1);
    // Sharing an account must not cost anybody a session: each of the 64 tickets has to be found.
    for (int i = 0; i < kLogins; ++i)
        EXPECT_TRUE(accounts.FindSessionByTicket("ticket-" + std::to_string(i)));
}

TEST_F(BackendServerTest, NumbersOutsideTheirWidthAreRefusedNamingTheField) {
    const std::string ticket = Ticket("dev-a");
    const auto stat = [](const json& value) { return json{{"StatisticName", "S"}, {"Value", value}}; };
    struct Case {
        const char* call;
        json body;
        int errorCode;
        const char* field; // named in errorDetails; null when the call succeeds
    };
    // 5000 valid entries with different names, so it is their number and not a value that gets the
    // request refused.
    const json tooMany = [&] {
        json list = json::array();
        for (int i = 0; i < 5000; ++i)
            list.push_back(json{{"StatisticName", "S" + std::to_string(i)}, {"Value", 1}});
        return list;
    }();
    // The values sit just outside and just on the signed 32-bit limits. 18446744073709551615 would
    // turn into -1 if it were cut down to 32 bits, so it must be checked at full width.
    const Case cases[] = {
        {"UpdatePlayerStatistics", {{"Statistics", {stat(18446744073709551615ull)}}}, 1000, "Statistics[0].Value"},
        {"UpdatePlayerStatistics", {{"Statistics", {stat(1), stat(-2147483649ll)}}}, 1000, "Statistics[1].Value"},
        {"UpdatePlayerStatistics", {{"Statistics", {stat(2147483648ll)}}}, 1000, "Statistics[0].Value"},
        {"UpdatePlayerStatistics",
         {{"Statistics", {{{"StatisticName", "S"}, {"Value", 1}, {"Version", -1}}}}},
         1000,
         "Statistics[0].Version"},
        {"UpdatePlayerStatistics", {{"Statistics", tooMany}}, 1203, nullptr},
        {"GetUserData", {{"IfChangedFromDataVersion", 18446744073709551615ull}}, 1000, "IfChangedFromDataVersion"},
        {"GetUserData", {{"IfChangedFromDataVersion", -1}}, 1000, "IfChangedFromDataVersion"},
        {"UpdatePlayerStatistics", {{"Statistics", {stat(-2147483648ll), stat(2147483647)}}}, 0, nullptr},
    };
    for (const auto& c : cases) {
        const Answer a = Post(c.call, c.body, ticket);
        if (c.errorCode == 0) {
            EXPECT_EQ(a.status, 200) << a.body.dump();
            continue;
        }
        EXPECT_EQ(a.status, 400) << c.call;
        EXPECT_EQ(a.ErrorCode(), c.errorCode) << a.body.dump();
        if (c.field) {
            // The details name the exact entry, such as Statistics[1].Value when the first entry
            // is fine and the second is not.
            EXPECT_TRUE(a.body["errorDetails"].contains(c.field)) << a.body.dump();
        }
    }
    const json stats = Post("GetPlayerStatistics", json::object(), ticket).Data()["Statistics"];
    // One statistic remains, so nothing of the refused list of 5000 was stored. The last case
    // wrote S twice, and the later value holds.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0]["Value"], 2147483647);
}

TEST_F(BackendServerTest, ExpireTicketFaultExpiresTheEntityTokenOfProfileCalls) {
    const json login = LoginDevice("dev-a");
    const std::string entity = login["EntityToken"]["EntityToken"];
    const json body{{"MasterPlayerAccountIds", {login["PlayFabId"]}}};
    const std::string call = "/Profile/GetTitlePlayersFromMasterPlayerAccountIds";
    // The fault names the call without its /Profile/ prefix.
    ASSERT_EQ(mClient
                  ->Post("/admin/faults",
                         json{{"call", "GetTitlePlayersFromMasterPlayerAccountIds"}, {"expireTicket", true}}.dump(),
                         "application/json")
                  ->status,
              200);
    EXPECT_EQ(PostRaw(call, body.dump(), "", entity).ErrorCode(), 1336);
    // The second request has no fault left to meet but still gets 1336, so the token itself has
    // expired.
    EXPECT_EQ(PostRaw(call, body.dump(), "", entity).ErrorCode(), 1336);
}

TEST_F(BackendServerTest, CollectorStoresBytesThatAreNotUtf8Replaced) {
    // %E9 on its own is not valid UTF-8, and such bytes cannot stand in JSON text. The record
    // holds the replacement character U+FFFD in its place.
    const auto res = mClient->Get("/collect/event?name=caf%E9&ok=1");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "OK");
    const auto records = mServer->GetStore()->Events().ListAnalytics();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(json::parse(records[0])["params"], json::parse(R"([["name","caf\ufffd"],["ok","1"]])"));
}

// A file-size limit stands in for a full disk: the write fails with the service's error, nothing
// else does, and writes work again once there is room.
TEST_F(BackendServerTest, AWriteThatFindsNoRoomAnswersUnknownErrorAndTheServerGoesOn) {
    const std::string ticket = Ticket("dev-a");
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Lowers just the soft limit, which a process may raise again by itself. It covers the whole
    // process, the server's database files included. Going over it raises SIGXFSZ, which ends a
    // process that does not ignore, block or handle it.
    rlimit low = previous;
    low.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    Answer failed;
    int confirmed = 0;
    // 200 writes of 8 KiB come to 1,638,400 bytes, well over the 262,144 allowed, so a failure
    // comes before the loop runs out.
    for (int i = 0; i < 200 && failed.status == 0; ++i) {
        const Answer a =
            Post("UpdateUserData", {{"Data", {{"k" + std::to_string(i), std::string(8192, 'x')}}}}, ticket);
        if (a.status == 200)
            ++confirmed;
        else
            failed = a;
    }
    // Asked while the limit still holds, to show that a call which stores no player data goes on
    // working.
    const Answer time = Post("GetTime", json::object(), ticket);
    // Restored before the checks, so that a failing one cannot leave the rest of the run under the
    // low limit.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(failed.status, 500) << failed.body.dump();
    EXPECT_EQ(failed.ErrorCode(), 1039);
    EXPECT_EQ(time.status, 200);
    EXPECT_EQ(Post("UpdateUserData", {{"Data", {{"after", "room again"}}}}, ticket).status, 200);
    const json data = Post("GetUserData", json::object(), ticket).Data()["Data"];
    // Each confirmed write is still there, plus the one made after the limit was lifted. The
    // failed write left nothing behind.
    EXPECT_EQ(data.size(), static_cast<std::size_t>(confirmed) + 1);
}

TEST(EventStoreTest, HistoriesKeepOnlyTheirNewestRows) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("mirelo-event-store-" + std::to_string(rd()));
    fs::create_directories(dir);
    {
        // The inner block closes the store before its directory is removed.
        Server::Store::Limits limits;
        limits.historyRows = 3;
        auto store = Server::Store::Open((dir / "events.sqlite").string(), limits);
        ASSERT_TRUE(store.ok()) << store.error();
        auto& events = (*store)->Events();
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(events.RecordAnalytics(std::to_string(i), i));
            ASSERT_TRUE(events.RecordLobbyRequest("/lobby", std::to_string(i), i));
        }
        // Five rows go in with a limit of 3, so 0 and 1 are dropped and the rest are listed oldest
        // first. The lobby history is trimmed separately to 3 of its own.
        EXPECT_EQ(events.ListAnalytics(), (std::vector<std::string>{"2", "3", "4"}));
        EXPECT_EQ(events.LobbyRequestCount(), 3);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
