#include "server/BackendServer.h"

#include "server/ApiError.h"
#include "server/BackendService.h"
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
std::vector<std::pair<std::string, std::string>> QueryPairs(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> pairs;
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
            pairs.emplace_back(FormDecode(piece.substr(0, eq)),
                               eq == std::string::npos ? "" : FormDecode(piece.substr(eq + 1)));
        }
        start = end + 1;
    }
    return pairs;
}

void Reply(httplib::Response& res, const ServiceReply& reply) {
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        res.set_header(name, value);
    if (reply.filePath.empty()) {
        res.set_content(reply.body, reply.contentType);
        return;
    }
    auto stream = std::make_shared<std::ifstream>(reply.filePath, std::ios::binary);
    res.set_content_provider(static_cast<std::size_t>(reply.fileSize), reply.contentType,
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

} // namespace

struct BackendServer::Impl {
    std::unique_ptr<Store> store;
    std::unique_ptr<BackendService> service;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::string baseUrl;
    const BackendOptions* options = nullptr;

    std::string BaseUrlFor(const httplib::Request& req) const {
        if (!options->publicBaseUrl.empty())
            return options->publicBaseUrl;
        const bool wildcard = options->bindAddress == "0.0.0.0" || options->bindAddress == "::";
        if (wildcard && req.has_header("Host"))
            return "http://" + req.get_header_value("Host");
        return baseUrl;
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        ServiceRequest request;
        request.method = req.method;
        request.path = req.path;
        request.query = QueryPairs(req.target);
        request.headers.assign(req.headers.begin(), req.headers.end());
        request.body = req.body;
        request.remoteAddress = req.remote_addr;
        request.baseUrl = BaseUrlFor(req);
        Reply(res, service->Dispatch(request));
    }

    void SetUpRoutes() {
        const auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
        http.Get(".*", serve);
        http.Post(".*", serve);
        http.Put(".*", serve);
        // Fills in the body of failures httplib answers itself (unknown route, oversized body).
        http.set_error_handler(
            httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
                if (!res.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                const int status = res.status;
                if (status == 413) {
                    Reply(res,
                          BackendService::ErrorReply(ErrorCode::BodyTooLarge, "The request body is too large", status));
                } else if (status == 404) {
                    Reply(res, BackendService::ErrorReply(ErrorCode::InvalidAPIEndpoint, "No such address", status));
                } else {
                    Reply(res, BackendService::ErrorReply(ErrorCode::InvalidRequest, "The request could not be handled",
                                                          status));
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

Outcome<int> BackendServer::Start() {
    std::lock_guard lock(mMutex);
    if (mImpl)
        return Outcome<int>::Failure("the server is already running");
    if (mOptions.dbPath.empty())
        return Outcome<int>::Failure("no database path given");
    if (mOptions.testFaults && !IsLoopback(mOptions.bindAddress))
        return Outcome<int>::Failure("fault injection needs a loopback bind address");
    auto impl = std::make_unique<Impl>();
    impl->options = &mOptions;
    auto store = Store::Open(mOptions.dbPath);
    if (!store)
        return Outcome<int>::Failure(store.error());
    impl->store = std::move(*store);
    if (!mOptions.titleDataFile.empty()) {
        const auto loaded = Seeder::LoadTitleData(*impl->store, mOptions.titleDataFile);
        if (!loaded)
            return Outcome<int>::Failure(loaded.error());
    }
    std::string contentRoot;
    if (!mOptions.contentDir.empty()) {
        std::error_code ec;
        contentRoot = std::filesystem::weakly_canonical(mOptions.contentDir, ec).string();
        if (ec || !std::filesystem::is_directory(contentRoot))
            return Outcome<int>::Failure("content folder " + mOptions.contentDir + " is not a folder");
    }
    impl->service = std::make_unique<BackendService>(*impl->store, mOptions, contentRoot);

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
    if (port <= 0)
        return Outcome<int>::Failure("cannot bind " + mOptions.bindAddress + ":" + std::to_string(mOptions.port));
    impl->port = port;
    const bool v6 = mOptions.bindAddress.find(':') != std::string::npos;
    impl->baseUrl =
        "http://" + (v6 ? "[" + mOptions.bindAddress + "]" : mOptions.bindAddress) + ":" + std::to_string(port);
    Impl* raw = impl.get();
    impl->thread = std::thread([raw] { raw->http.listen_after_bind(); });
    mImpl = std::move(impl);
    return port;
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
    impl->service->SetStopping();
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

Outcome<nlohmann::json> BackendServer::ApplySeed(const nlohmann::json& seed) {
    std::lock_guard lock(mMutex);
    if (!mImpl)
        return Outcome<nlohmann::json>::Failure("the server is not running");
    return mImpl->service->ApplySeed(seed);
}

Store* BackendServer::GetStore() {
    std::lock_guard lock(mMutex);
    return mImpl ? mImpl->store.get() : nullptr;
}

} // namespace Server
