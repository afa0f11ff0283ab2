#include "server/BackendServer.h"

#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/ContentPath.h"
#include "server/FaultInjector.h"
#include "server/Seeder.h"
#include "server/Store.h"
#include "server/http/HttpRouter.h"
#include "server/http/HttpServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Server {
namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kLobbyBase = "/lobby/v5";
// The lobby and the collector store what they are sent, so what one request may add is small.
constexpr std::size_t kMaxRecordedBytes = 16 * 1024;

// The query's pairs in the order sent, duplicates kept (the collector's form is ordered).
nlohmann::json QueryPairs(const std::vector<std::pair<std::string, std::string>>& query) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& [key, value] : query)
        pairs.push_back({key, value});
    return pairs;
}

void Reply(HttpResponse& res, const ApiReply& reply) {
    res.status = reply.status;
    res.SetContent(reply.body, kJson);
}

void ReplyError(HttpResponse& res, int code, const std::string& message, int httpCode = 0) {
    ApiError error = ApiError::FromCode(code, message);
    if (httpCode != 0)
        error.httpCode = httpCode;
    Reply(res, ClientApi::ErrorReply(error));
}

} // namespace

struct BackendServer::Impl {
    std::unique_ptr<Store> store;
    std::unique_ptr<ClientApi> api;
    FaultInjector faults;
    HttpRouter router;
    std::unique_ptr<HttpServer> http;
    int port = 0;
    std::string baseUrl;
    std::atomic<bool> stopping{false};
    const BackendOptions* options = nullptr;

    // Content addresses name this server as configured; what a client puts in Host never reaches them.
    std::string ContentBaseUrl() const { return options->publicBaseUrl.empty() ? baseUrl : options->publicBaseUrl; }

    void HandleApi(const HttpRequest& req, HttpResponse& res, const char* apiName) {
        ApiRequest request;
        request.api = apiName;
        request.call = req.matches[1];
        request.body = req.body;
        request.sessionTicket = req.Header("X-Authorization");
        request.entityToken = req.Header("X-EntityToken");
        request.baseUrl = ContentBaseUrl();
        if (options->testFaults) {
            if (const auto fault = faults.Take(request.call)) {
                // In slices, so Stop() need not wait out a long injected delay.
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(fault->delayMs);
                while (!stopping && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (fault->expireTicket) {
                    const std::string& token = request.api == "Profile" ? request.entityToken : request.sessionTicket;
                    if (!token.empty())
                        store->ExpireSession(ClientApi::TokenDigest(token));
                }
                if (fault->errorCode == 0 && fault->httpStatus != 0) {
                    res.status = fault->httpStatus;
                    res.SetContent("injected failure", "text/plain");
                    return;
                }
                if (fault->errorCode != 0) {
                    ApiError error = ApiError::FromCode(fault->errorCode, "Injected fault");
                    if (fault->httpStatus != 0)
                        error.httpCode = fault->httpStatus;
                    Reply(res, ClientApi::ErrorReply(error));
                    return;
                }
            }
        }
        Reply(res, api->Handle(request));
    }

    void ServeContent(const HttpRequest& req, HttpResponse& res) {
        const auto file = ContentPath::Resolve(options->contentDir, req.matches[1]);
        if (!file) {
            ReplyError(res, ErrorCode::ContentNotFound, "No such content", 404);
            return;
        }
        std::error_code ec;
        const auto size = std::filesystem::file_size(*file, ec);
        if (ec || !std::ifstream(*file, std::ios::binary)) {
            ReplyError(res, ErrorCode::ContentNotFound, "Content unreadable", 404);
            return;
        }
        res.SetFile(*file, static_cast<std::uint64_t>(size), "application/octet-stream", req.Header("Range"));
    }

    void Collect(const HttpRequest& req, HttpResponse& res) {
        std::size_t querySize = 0;
        for (const auto& [key, value] : req.query)
            querySize += key.size() + value.size() + 2;
        if (querySize > kMaxRecordedBytes) {
            res.status = 414;
            res.SetContent("query too long", "text/plain");
            return;
        }
        const nlohmann::json record{{"path", req.path}, {"params", QueryPairs(req.query)}};
        store->RecordAnalytics(record.dump(), api->NowMs());
        res.SetContent("OK", "text/plain");
    }

    bool LobbyBodyTooLarge(const HttpRequest& req, HttpResponse& res) const {
        if (req.body.size() <= kMaxRecordedBytes)
            return false;
        res.status = 413;
        res.SetContent(nlohmann::json{{"Message", "request too large"}}.dump(), kJson);
        return true;
    }

    void LobbyAuthenticate(const HttpRequest& req, HttpResponse& res) {
        if (LobbyBodyTooLarge(req, res))
            return;
        store->RecordLobbyRequest(req.path, req.body, api->NowMs());
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("playerId") || !body["playerId"].is_string() ||
            body["playerId"].get_ref<const std::string&>().empty()) {
            res.status = 400;
            res.SetContent(nlohmann::json{{"Message", "playerId missing"}}.dump(), kJson);
            return;
        }
        res.SetContent(nlohmann::json{{"Message", "user exists"}}.dump(), kJson);
    }

    void LobbyList(const HttpRequest& req, HttpResponse& res) {
        if (LobbyBodyTooLarge(req, res))
            return;
        store->RecordLobbyRequest(req.path, req.body, api->NowMs());
        const auto state = store->LobbyState();
        res.SetContent(state ? *state
                             : nlohmann::json{{"lobbies", nlohmann::json::array()},
                                              {"scheduledStreams", nlohmann::json::array()},
                                              {"roomCap", 0}}
                                   .dump(),
                       kJson);
    }

    bool AdminAllowed(const HttpRequest& req, HttpResponse& res) const {
        if (options->testFaults && BackendServer::IsLoopback(req.remoteAddress))
            return true;
        res.status = 403;
        res.SetContent(nlohmann::json{{"error", "fault injection is off"}}.dump(), kJson);
        return false;
    }

    void AddFault(const HttpRequest& req, HttpResponse& res) {
        if (!AdminAllowed(req, res))
            return;
        std::string error;
        const auto fault = FaultInjector::Parse(nlohmann::json::parse(req.body, nullptr, false), error);
        if (!fault) {
            res.status = 400;
            res.SetContent(nlohmann::json{{"error", error}}.dump(), kJson);
            return;
        }
        faults.Add(*fault);
        res.SetContent(nlohmann::json{{"ok", true}}.dump(), kJson);
    }

    void ClearFaults(const HttpRequest& req, HttpResponse& res) {
        if (!AdminAllowed(req, res))
            return;
        faults.Clear();
        res.SetContent(nlohmann::json{{"ok", true}}.dump(), kJson);
    }

    void SetUpRoutes() {
        router.Add("POST", R"(/Client/([A-Za-z0-9]+))",
                   [this](const auto& req, auto& res) { HandleApi(req, res, "Client"); });
        router.Add("POST", R"(/Profile/([A-Za-z0-9]+))",
                   [this](const auto& req, auto& res) { HandleApi(req, res, "Profile"); });
        router.Add("GET", R"(/content/(.+))", [this](const auto& req, auto& res) { ServeContent(req, res); });
        router.Add("GET", "/collect/event", [this](const auto& req, auto& res) { Collect(req, res); });
        router.Add("GET", "/collect", [this](const auto& req, auto& res) { Collect(req, res); });
        router.Add("PUT", std::string(kLobbyBase) + "/authenticateWeb",
                   [this](const auto& req, auto& res) { LobbyAuthenticate(req, res); });
        router.Add("POST", std::string(kLobbyBase) + "/getMultiplayerLobbiesForStripWebV2",
                   [this](const auto& req, auto& res) { LobbyList(req, res); });
        router.Add("POST", "/admin/faults", [this](const auto& req, auto& res) { AddFault(req, res); });
        router.Add("POST", "/admin/faults/clear", [this](const auto& req, auto& res) { ClearFaults(req, res); });
    }

    void Handle(HttpRequest& req, HttpResponse& res) {
        if (!router.Dispatch(req, res))
            ErrorPage(404, res);
    }

    // The service's envelope for what the transport answers itself; never an exception's text.
    static void ErrorPage(int status, HttpResponse& res) {
        switch (status) {
        case 413: ReplyError(res, ErrorCode::BodyTooLarge, "The request body is too large", status); break;
        case 404: ReplyError(res, ErrorCode::InvalidAPIEndpoint, "No such address", status); break;
        case 500: ReplyError(res, ErrorCode::UnknownError, "An internal error occurred", status); break;
        case 503: ReplyError(res, ErrorCode::ServiceUnavailable, "The service is busy", status); break;
        default: ReplyError(res, ErrorCode::InvalidRequest, "The request could not be handled", status); break;
        }
    }
};

BackendServer::BackendServer(BackendOptions options) : mOptions(std::move(options)) {}

BackendServer::~BackendServer() { Stop(); }

bool BackendServer::IsLoopback(const std::string& address) {
    return address == "localhost" || address == "::1" || address.rfind("127.", 0) == 0 ||
           address.rfind("::ffff:127.", 0) == 0;
}

StartResult BackendServer::Start() {
    std::lock_guard lock(mMutex);
    StartResult result;
    if (mImpl) {
        result.error = "the server is already running";
        return result;
    }
    if (mOptions.dbPath.empty()) {
        result.error = "no database path given";
        return result;
    }
    if (mOptions.testFaults && !IsLoopback(mOptions.bindAddress)) {
        result.error = "fault injection needs a loopback bind address";
        return result;
    }
    auto impl = std::make_unique<Impl>();
    impl->options = &mOptions;
    impl->store = Store::Open(mOptions.dbPath, result.error);
    if (!impl->store)
        return result;
    if (!mOptions.titleDataFile.empty() && !Seeder::LoadTitleData(*impl->store, mOptions.titleDataFile, result.error))
        return result;
    std::string contentRoot;
    if (!mOptions.contentDir.empty()) {
        std::error_code ec;
        contentRoot = std::filesystem::weakly_canonical(mOptions.contentDir, ec).string();
        if (ec || !std::filesystem::is_directory(contentRoot)) {
            result.error = "content folder " + mOptions.contentDir + " is not a folder";
            return result;
        }
    }
    impl->api = std::make_unique<ClientApi>(*impl->store, mOptions, contentRoot);

    HttpLimits limits;
    limits.maxBodyBytes = mOptions.maxBodyBytes;
    limits.threads = std::max(mOptions.threads, 2);
    limits.maxConnections = mOptions.maxConnections;
    limits.headerTimeout = mOptions.headerTimeout;
    limits.bodyTimeout = mOptions.bodyTimeout;
    impl->SetUpRoutes();
    Impl* raw = impl.get();
    impl->http = std::make_unique<HttpServer>(
        limits, [raw](HttpRequest& req, HttpResponse& res) { raw->Handle(req, res); }, &Impl::ErrorPage);
    // A file-size limit must fail the write (answered like a full disk), not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const int port = impl->http->Listen(mOptions.bindAddress, mOptions.port, result.error);
    if (port <= 0)
        return result;
    impl->port = port;
    const bool v6 = mOptions.bindAddress.find(':') != std::string::npos;
    impl->baseUrl =
        "http://" + (v6 ? "[" + mOptions.bindAddress + "]" : mOptions.bindAddress) + ":" + std::to_string(port);
    mImpl = std::move(impl);
    result.ok = true;
    result.port = port;
    return result;
}

void BackendServer::Stop() {
    std::unique_ptr<Impl> impl;
    {
        std::lock_guard lock(mMutex);
        impl = std::move(mImpl);
    }
    if (!impl)
        return;
    impl->stopping = true;
    // Every write a client was answered for is committed by then: Store::Write returns after COMMIT.
    impl->http->Stop();
}

bool BackendServer::IsRunning() const {
    std::lock_guard lock(mMutex);
    return mImpl != nullptr;
}

int BackendServer::Port() const {
    std::lock_guard lock(mMutex);
    return mImpl ? mImpl->port : 0;
}

std::string BackendServer::BaseUrl() const {
    std::lock_guard lock(mMutex);
    return mImpl ? mImpl->baseUrl : std::string();
}

nlohmann::json BackendServer::ApplySeed(const nlohmann::json& seed, std::string& error) {
    std::lock_guard lock(mMutex);
    if (!mImpl) {
        error = "the server is not running";
        return nullptr;
    }
    return Seeder::Apply(*mImpl->store, seed, mImpl->api->NowMs(), error);
}

Store* BackendServer::GetStore() {
    std::lock_guard lock(mMutex);
    return mImpl ? mImpl->store.get() : nullptr;
}

} // namespace Server
