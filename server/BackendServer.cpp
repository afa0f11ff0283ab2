#include "server/BackendServer.h"

#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/ContentPath.h"
#include "server/FaultInjector.h"
#include "server/Seeder.h"
#include "server/Store.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Server {
namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kLobbyBase = "/lobby/v5";

int FromHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string FormDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && FromHex(text[i + 1]) >= 0 && FromHex(text[i + 2]) >= 0) {
            out += static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The query's pairs in the order sent, duplicates kept (the collector's form is ordered).
nlohmann::json QueryPairs(const std::string& target) {
    nlohmann::json pairs = nlohmann::json::array();
    const auto q = target.find('?');
    if (q == std::string::npos)
        return pairs;
    const std::string query = target.substr(q + 1);
    std::size_t start = 0;
    while (start < query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const auto eq = piece.find('=');
            pairs.push_back(
                {FormDecode(piece.substr(0, eq)), eq == std::string::npos ? "" : FormDecode(piece.substr(eq + 1))});
        }
        start = end + 1;
    }
    return pairs;
}

void Reply(httplib::Response& res, const ApiReply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, kJson);
}

void ReplyError(httplib::Response& res, int code, const std::string& message, int httpCode = 0) {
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
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::string baseUrl;
    std::atomic<bool> stopping{false};
    const BackendOptions* options = nullptr;

    std::string BaseUrlFor(const httplib::Request& req) const {
        if (!options->publicBaseUrl.empty())
            return options->publicBaseUrl;
        const bool wildcard = options->bindAddress == "0.0.0.0" || options->bindAddress == "::";
        if (wildcard && req.has_header("Host"))
            return "http://" + req.get_header_value("Host");
        return baseUrl;
    }

    void HandleApi(const httplib::Request& req, httplib::Response& res, const char* apiName) {
        ApiRequest request;
        request.api = apiName;
        request.call = req.matches[1];
        request.body = req.body;
        request.sessionTicket = req.get_header_value("X-Authorization");
        request.entityToken = req.get_header_value("X-EntityToken");
        request.baseUrl = BaseUrlFor(req);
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
                    res.set_content("injected failure", "text/plain");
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

    void ServeContent(const httplib::Request& req, httplib::Response& res) {
        const auto file = ContentPath::Resolve(options->contentDir, req.matches[1]);
        if (!file) {
            ReplyError(res, ErrorCode::ContentNotFound, "No such content", 404);
            return;
        }
        std::error_code ec;
        const auto size = std::filesystem::file_size(*file, ec);
        auto stream = std::make_shared<std::ifstream>(*file, std::ios::binary);
        if (ec || !*stream) {
            ReplyError(res, ErrorCode::ContentNotFound, "Content unreadable", 404);
            return;
        }
        res.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                                 [stream](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     char buffer[64 * 1024];
                                     stream->clear();
                                     stream->seekg(static_cast<std::streamoff>(offset));
                                     const std::size_t take = std::min(length, sizeof(buffer));
                                     stream->read(buffer, static_cast<std::streamsize>(take));
                                     const auto got = static_cast<std::size_t>(stream->gcount());
                                     if (got == 0)
                                         return false;
                                     sink.write(buffer, got);
                                     return true;
                                 });
    }

    void Collect(const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json record{{"path", req.path}, {"params", QueryPairs(req.target)}};
        store->RecordAnalytics(record.dump(), api->NowMs());
        res.set_content("OK", "text/plain");
    }

    void LobbyAuthenticate(const httplib::Request& req, httplib::Response& res) {
        store->RecordLobbyRequest(req.path, req.body, api->NowMs());
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("playerId") || !body["playerId"].is_string() ||
            body["playerId"].get_ref<const std::string&>().empty()) {
            res.status = 400;
            res.set_content(nlohmann::json{{"Message", "playerId missing"}}.dump(), kJson);
            return;
        }
        res.set_content(nlohmann::json{{"Message", "user exists"}}.dump(), kJson);
    }

    void LobbyList(const httplib::Request& req, httplib::Response& res) {
        store->RecordLobbyRequest(req.path, req.body, api->NowMs());
        const auto state = store->LobbyState();
        res.set_content(state ? *state
                              : nlohmann::json{{"lobbies", nlohmann::json::array()},
                                               {"scheduledStreams", nlohmann::json::array()},
                                               {"roomCap", 0}}
                                    .dump(),
                        kJson);
    }

    bool AdminAllowed(const httplib::Request& req, httplib::Response& res) const {
        if (options->testFaults && BackendServer::IsLoopback(req.remote_addr))
            return true;
        res.status = 403;
        res.set_content(nlohmann::json{{"error", "fault injection is off"}}.dump(), kJson);
        return false;
    }

    void AddFault(const httplib::Request& req, httplib::Response& res) {
        if (!AdminAllowed(req, res))
            return;
        std::string error;
        const auto fault = FaultInjector::Parse(nlohmann::json::parse(req.body, nullptr, false), error);
        if (!fault) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error", error}}.dump(), kJson);
            return;
        }
        faults.Add(*fault);
        res.set_content(nlohmann::json{{"ok", true}}.dump(), kJson);
    }

    void ClearFaults(const httplib::Request& req, httplib::Response& res) {
        if (!AdminAllowed(req, res))
            return;
        faults.Clear();
        res.set_content(nlohmann::json{{"ok", true}}.dump(), kJson);
    }

    void SetUpRoutes() {
        http.Post(R"(/Client/([A-Za-z0-9]+))", [this](const auto& req, auto& res) { HandleApi(req, res, "Client"); });
        http.Post(R"(/Profile/([A-Za-z0-9]+))", [this](const auto& req, auto& res) { HandleApi(req, res, "Profile"); });
        http.Get(R"(/content/(.+))", [this](const auto& req, auto& res) { ServeContent(req, res); });
        http.Get("/collect/event", [this](const auto& req, auto& res) { Collect(req, res); });
        http.Get("/collect", [this](const auto& req, auto& res) { Collect(req, res); });
        http.Put(std::string(kLobbyBase) + "/authenticateWeb",
                 [this](const auto& req, auto& res) { LobbyAuthenticate(req, res); });
        http.Post(std::string(kLobbyBase) + "/getMultiplayerLobbiesForStripWebV2",
                  [this](const auto& req, auto& res) { LobbyList(req, res); });
        http.Post("/admin/faults", [this](const auto& req, auto& res) { AddFault(req, res); });
        http.Post("/admin/faults/clear", [this](const auto& req, auto& res) { ClearFaults(req, res); });
        // Fills in the body of failures httplib answers itself (unknown route, oversized body).
        http.set_error_handler(
            httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
                if (!res.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                const int status = res.status;
                if (status == 413) {
                    ReplyError(res, ErrorCode::BodyTooLarge, "The request body is too large", status);
                } else if (status == 404) {
                    ReplyError(res, ErrorCode::InvalidAPIEndpoint, "No such address", status);
                } else {
                    ReplyError(res, ErrorCode::InvalidRequest, "The request could not be handled", status);
                }
                return httplib::Server::HandlerResponse::Handled;
            }));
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

    const int threads = std::max(mOptions.threads, 4);
    impl->http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    impl->http.set_payload_max_length(mOptions.maxBodyBytes);
    impl->http.set_keep_alive_max_count(100'000);
    // Stop() waits for every idle keep-alive connection to time out, so keep that short;
    // a client whose idle connection was closed just connects again.
    impl->http.set_keep_alive_timeout(1);
    // Small JSON answers must not wait for Nagle's algorithm and the peer's delayed ACK.
    impl->http.set_tcp_nodelay(true);
    impl->SetUpRoutes();

    const int port = mOptions.port == 0
                         ? impl->http.bind_to_any_port(mOptions.bindAddress)
                         : (impl->http.bind_to_port(mOptions.bindAddress, mOptions.port) ? mOptions.port : -1);
    if (port <= 0) {
        result.error = "cannot bind " + mOptions.bindAddress + ":" + std::to_string(mOptions.port);
        return result;
    }
    impl->port = port;
    const bool v6 = mOptions.bindAddress.find(':') != std::string::npos;
    impl->baseUrl =
        "http://" + (v6 ? "[" + mOptions.bindAddress + "]" : mOptions.bindAddress) + ":" + std::to_string(port);
    Impl* raw = impl.get();
    impl->thread = std::thread([raw] { raw->http.listen_after_bind(); });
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
    // stop() only takes effect once the accept loop runs; wait for it so a quick Start/Stop pair ends.
    for (int i = 0; i < 5000 && !impl->http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl->stopping = true;
    impl->http.stop();
    if (impl->thread.joinable())
        impl->thread.join();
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
