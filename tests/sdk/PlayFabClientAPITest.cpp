/*
 * Runs the client API over real HTTP against three kinds of peer: the in-process backend, a server
 * with canned answers, and a port where nothing listens. A test fills a request, hands over the
 * callbacks of an Outcome and steps frames with RunUntilAnswered until one of them has run. The
 * static API keeps its session in PlayFabSettings::staticPlayer, so calls that need a session come
 * after Login, while a request with its own context leaves that session alone.
 */
#include "tests/sdk/PlayFabTestServer.h"

#include "sdk/playfab/PlayFabAuthenticationContext.h"
#include "sdk/playfab/PlayFabClientAPI.h"
#include "sdk/playfab/PlayFabClientInstanceAPI.h"
#include "sdk/playfab/PlayFabLogRedactor.h"
#include "sdk/playfab/PlayFabProfilesAPI.h"
#include "tests/harness/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace PlayFab;
using namespace PlayFab::ClientModels;
using Testing::HeadlessApp;
using Testing::LocalHttpServer;
using Testing::PlayFabTestServer;
using Testing::RunUntilAnswered;

// Collects the answer to one call. The callbacks capture this, so the object must stay in place
// until the call is answered and must not be copied or moved in between. The counter sits beside
// the two optionals so that a second callback shows.
template <class T>
struct Outcome {
    std::optional<T> result;
    std::optional<PlayFabError> error;
    int callbacks = 0;
    bool done() const { return callbacks > 0; }
    ProcessApiCallback<T> OnResult() {
        return [this](const T& r) {
            result = r;
            ++callbacks;
        };
    }
    ErrorCallback OnError() {
        return [this](const PlayFabError& e) {
            error = e;
            ++callbacks;
        };
    }
};

LoginWithAndroidDeviceIDRequest DeviceLogin(const std::string& deviceId, bool create) {
    LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = deviceId;
    request.CreateAccount = create;
    return request;
}

class PlayFabClientAPITest : public ::testing::Test {
protected:
    HeadlessApp app;
    // Constructing it points the client at the shared service and clears faults left by earlier
    // tests. Accounts stay, since one service runs for the whole program.
    PlayFabTestServer backend;

    // An ASSERT here leaves only this helper, not the calling test, which runs on without a
    // session.
    void Login(const std::string& deviceId) {
        Outcome<LoginResult> login;
        PlayFabClientAPI::LoginWithAndroidDeviceID(DeviceLogin(deviceId, true), login.OnResult(), login.OnError());
        ASSERT_TRUE(RunUntilAnswered(app, [&] { return login.done(); }));
        // The error is read only when the assertion fails, which is when there is no result; on
        // success that optional is empty.
        ASSERT_TRUE(login.result) << login.error->GenerateErrorReport();
    }
};

TEST_F(PlayFabClientAPITest, UnknownDeviceWithoutAccountCreationIsAccountNotFound) {
    Outcome<LoginResult> login;
    // This id must not be used with account creation in another test, because the shared service
    // would then know it.
    PlayFabClientAPI::LoginWithAndroidDeviceID(DeviceLogin("device-never-seen", false), login.OnResult(),
                                               login.OnError());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return login.done(); }));
    ASSERT_TRUE(login.error);
    EXPECT_EQ(login.error->Error, PlayFabErrorCode::AccountNotFound);
    EXPECT_EQ(static_cast<int>(login.error->Error), 1001);
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
    // Extra frames give a wrongly repeated callback time to arrive.
    app.StepFrames(5);
    EXPECT_EQ(login.callbacks, 1);
}

TEST_F(PlayFabClientAPITest, AuthenticatedCallWithoutSessionIsRefusedAtOnce) {
    Outcome<GetTimeResult> time;
    PlayFabClientAPI::GetTime(GetTimeRequest{}, time.OnResult(), time.OnError());
    ASSERT_TRUE(time.error); // before any frame ran
    EXPECT_EQ(static_cast<int>(time.error->Error), kClientSideErrorCode);
    EXPECT_EQ(time.error->ErrorMessage, kNotLoggedInMessage);
    // The refusal is the client's own, so no request is in flight.
    EXPECT_EQ(PlayFabHttp::InFlight(), 0u);
    app.StepFrames(5);
    EXPECT_EQ(time.callbacks, 1);
}

TEST_F(PlayFabClientAPITest, LoginHoldsTheSessionForLaterCallsUntilForgotten) {
    Login("device-a");
    EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());
    EXPECT_FALSE(PlayFabSettings::staticPlayer()->EntityToken.empty());

    Outcome<GetTimeResult> time;
    PlayFabClientAPI::GetTime(GetTimeRequest{}, time.OnResult(), time.OnError());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return time.done(); }));
    ASSERT_TRUE(time.result) << time.error->GenerateErrorReport();
    EXPECT_GT(time.result->Time.Ticks(), 0);

    PlayFabClientAPI::ForgetAllCredentials();
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
}

TEST_F(PlayFabClientAPITest, SecondContextLogsInWithoutTouchingTheClientsSession) {
    Login("device-main");
    // Copies taken before the second login, so the later comparison would notice the static player
    // being overwritten.
    const auto mainTicket = PlayFabSettings::staticPlayer()->ClientSessionTicket;
    const auto mainId = PlayFabSettings::staticPlayer()->PlayFabId;

    auto peek = std::make_shared<PlayFabAuthenticationContext>();
    auto request = DeviceLogin("device-other", true);
    // Steers the login's credentials into peek instead of the static player.
    request.AuthenticationContext = peek;
    Outcome<LoginResult> login;
    PlayFabClientAPI::LoginWithAndroidDeviceID(request, login.OnResult(), login.OnError());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return login.done(); }));
    ASSERT_TRUE(login.result);
    EXPECT_TRUE(peek->IsClientLoggedIn());
    EXPECT_NE(peek->PlayFabId, mainId);
    EXPECT_EQ(PlayFabSettings::staticPlayer()->ClientSessionTicket, mainTicket);

    // The entity call rides on the peek's entity token.
    ProfilesModels::GetTitlePlayersFromMasterPlayerAccountIdsRequest players;
    players.AuthenticationContext = peek;
    players.MasterPlayerAccountIds = {peek->PlayFabId};
    players.TitleId = "MIRELO";
    Outcome<ProfilesModels::GetTitlePlayersFromMasterPlayerAccountIdsResponse> answer;
    PlayFabProfilesAPI::GetTitlePlayersFromMasterPlayerAccountIds(players, answer.OnResult(), answer.OnError());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return answer.done(); }));
    EXPECT_TRUE(answer.result) << answer.error->GenerateErrorReport();

    // The instance API keeps credentials of its own.
    PlayFabClientInstanceAPI instance;
    Outcome<GetTimeResult> time;
    instance.GetTime(GetTimeRequest{}, time.OnResult(), time.OnError());
    // Refused although both the static player and peek are logged in by now.
    ASSERT_TRUE(time.error);
    EXPECT_EQ(time.error->ErrorMessage, kNotLoggedInMessage);
}

TEST_F(PlayFabClientAPITest, GenericCallPassesJsonThrough) {
    Login("device-generic");
    GenericPlayFabRequest request;
    Outcome<GenericPlayFabResult> time;
    PlayFabClientAPI::GetTitleData(request, time.OnResult(), time.OnError());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return time.done(); }));
    ASSERT_TRUE(time.result) << time.error->GenerateErrorReport();
    EXPECT_TRUE(time.result->Data.is_object());
}

TEST_F(PlayFabClientAPITest, NoCredentialReachesTheLog) {
    const std::string deviceId = "device-credential-42";
    Login(deviceId);
    const auto ticket = PlayFabSettings::staticPlayer()->ClientSessionTicket;
    const auto entityToken = PlayFabSettings::staticPlayer()->EntityToken;
    // find reports an empty string at position 0 of every message, so without a ticket the
    // searches below would tell nothing.
    ASSERT_FALSE(ticket.empty());

    // Failures are logged with their reports: an injected error with the ticket expired, and
    // an answer that echoes credentials back.
    backend.AddFault({{"call", "GetTime"}, {"count", 1}, {"expireTicket", true}});
    Outcome<GetTimeResult> time;
    PlayFabClientAPI::GetTime(GetTimeRequest{}, time.OnResult(), time.OnError());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return time.done(); }));
    ASSERT_TRUE(time.error);
    // One member has a space after the colon and the other has none; the redactor has to catch
    // both.
    PlayFabLogRedactor::LogWarning("echo {\"SessionTicket\": \"" + ticket + "\", \"AndroidDeviceId\":\"" + deviceId +
                                   "\"}");
    // Here the entity token stands bare, outside JSON, so masking by member name alone would miss
    // it.
    PlayFabLogRedactor::LogError(time.error->GenerateErrorReport() + " " + entityToken);

    // With an empty log the loop would check nothing and pass.
    ASSERT_GT(app.Logs().Entries().size(), 0u);
    for (const auto& entry : app.Logs().Entries()) {
        EXPECT_EQ(entry.message.find(ticket), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(entityToken), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(deviceId), std::string::npos) << entry.message;
    }
}

TEST(PlayFabLogRedactorTest, MasksCredentialMembersWhateverTheirValue) {
    Testing::HeadlessApp app;
    // The value holds an escaped quote, so the mask must run on to the real closing quote and not
    // leave def behind. Spacing and other members stay as they are.
    auto text = PlayFabLogRedactor::Redact(R"({"ServerAuthCode" : "4/abc\"def", "Keys":["global"]})");
    EXPECT_EQ(text, R"({"ServerAuthCode" : "[redacted]", "Keys":["global"]})");
}

// Answers that are not the service's envelope, from a canned server.
class PlayFabTransportTest : public ::testing::Test {
protected:
    HeadlessApp app;
    LocalHttpServer canned;

    // Logs in against one canned reply and returns the error. Each call sets the reply for the
    // same path anew, so one test can go through several answers.
    PlayFabError Fail(int status, std::string body, std::string contentType = "application/json") {
        LocalHttpServer::Reply reply;
        reply.status = status;
        reply.body = std::move(body);
        reply.contentType = std::move(contentType);
        canned.Answer("/Client/LoginWithAndroidDeviceID", reply);
        PlayFabSettings::SetBaseUrl(canned.Url(""));
        Outcome<LoginResult> login;
        PlayFabClientAPI::LoginWithAndroidDeviceID(DeviceLogin("device-t", true), login.OnResult(), login.OnError());
        // EXPECT, since the ASSERT macros return without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(RunUntilAnswered(app, [&] { return login.done(); }));
        EXPECT_FALSE(login.result);
        EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
        return login.error.value_or(PlayFabError{});
    }
};

TEST_F(PlayFabTransportTest, ErrorInsideAnOkAnswerIsAnError) {
    auto error = Fail(200, R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,
        "errorMessage":"bad","errorDetails":{"AndroidDeviceId":["missing"]}})");
    // The HTTP status was 200; code, status and error all come from the envelope in the body.
    EXPECT_EQ(error.Error, PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(error.HttpCode, 400);
    EXPECT_EQ(error.HttpStatus, "BadRequest");
    EXPECT_EQ(error.ErrorDetails.at("AndroidDeviceId"), std::vector<std::string>{"missing"});
}

TEST_F(PlayFabTransportTest, LoginNamesTheTitleAndCarriesNoTicket) {
    // This fixture has no PlayFabTestServer to set the title, so the test does it.
    PlayFabSettings::SetTitleId("MIRELO");
    Fail(200, R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000})");
    auto requests = canned.requests();
    ASSERT_EQ(requests.size(), 1u);
    auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["TitleId"], "MIRELO");
    EXPECT_EQ(body["AndroidDeviceId"], "device-t");
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_TRUE(requests[0].Header("X-Authorization").empty());
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
}

TEST_F(PlayFabTransportTest, MalformedAnswersBecomeErrors) {
    EXPECT_EQ(Fail(200, "not json").Error, PlayFabErrorCode::JsonParseError);
    // An HTML body gives no envelope, so the code comes from the HTTP status itself.
    auto gateway = Fail(502, "<html>bad gateway</html>", "text/html");
    EXPECT_EQ(gateway.HttpCode, 502);
    // Data of the wrong shape for the result.
    EXPECT_EQ(Fail(200, R"({"code":200,"status":"OK","data":{"NewlyCreated":"yes"}})").Error,
              PlayFabErrorCode::JsonParseError);
}

TEST(PlayFabUnreachableTest, UnreachableServiceCountsAsUnavailable) {
    HeadlessApp app;
    // Port 1: nothing listens there and no test can take it.
    PlayFabSettings::SetBaseUrl("http://127.0.0.1:1");
    Outcome<LoginResult> login;
    PlayFabClientAPI::LoginWithAndroidDeviceID(DeviceLogin("device-t", true), login.OnResult(), login.OnError());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return login.done(); }));
    ASSERT_TRUE(login.error);
    EXPECT_EQ(login.error->Error, PlayFabErrorCode::ServiceUnavailable);
    // No answer arrived, so there is no HTTP status to report and the code stays 0.
    EXPECT_EQ(login.error->HttpCode, 0);
}

} // namespace
