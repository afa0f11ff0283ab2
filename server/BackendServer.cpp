/*
 * Runs the store, the service and the HTTP listener as one unit that is started and stopped
 * together. Start builds them in that order in a local Impl and publishes it in mImpl only when
 * every step has succeeded, so a failed start leaves the server stopped. A request goes from the
 * HTTP server to Impl::Serve, on to BackendService::Dispatch, and back through Answer. mMutex
 * guards mImpl, while requests reach their Impl through a raw pointer and never take that lock.
 */
#include "server/BackendServer.h"

#include "server/ApiError.h"
#include "server/BackendService.h"
#include "server/Seeder.h"
#include "server/Store.h"
#include "server/http/HttpServer.h"

#include <csignal>
#include <filesystem>

namespace Server {

// Members are destroyed in reverse order: the HTTP server first, then the service, then the store
// the service refers to. Keep this order, or handlers could outlive what they use.
struct BackendServer::Impl {
    std::unique_ptr<Store> store;
    std::unique_ptr<BackendService> service;
    std::unique_ptr<HttpServer> http;
    int port = 0;
    std::string baseUrl;
    const BackendOptions* options = nullptr;

    // Content addresses name this server as configured; what a client puts in Host never reaches them.
    std::string ContentBaseUrl() const { return options->publicBaseUrl.empty() ? baseUrl : options->publicBaseUrl; }

    // The parts of `req` are moved out, so it must not be read after this.
    void Serve(HttpRequest& req, HttpResponse& res) {
        ServiceRequest request;
        request.method = std::move(req.method);
        request.path = std::move(req.path);
        request.query = std::move(req.query);
        request.headers = std::move(req.headers);
        request.body = std::move(req.body);
        request.remoteAddress = std::move(req.remoteAddress);
        request.baseUrl = ContentBaseUrl();
        Answer(service->Dispatch(request), request.Header("Range"), res);
    }

    static void Answer(const ServiceReply& reply, const std::string& range, HttpResponse& res) {
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.SetHeader(name, value);
        // A reply that names a file is sent from disk and may honour the Range header; for an
        // in-memory body the range is ignored.
        if (reply.filePath.empty())
            res.SetContent(reply.body, reply.contentType);
        else
            res.SetFile(reply.filePath, reply.fileSize, reply.contentType, range);
    }

    // The service's envelope for what the transport answers itself; never an exception's text.
    static void ErrorPage(int status, HttpResponse& res) {
        // The status is passed along so that it overrides the code's usual one: a 408 takes the
        // default branch and stays 408, where InvalidRequest alone would give 400.
        switch (status) {
        case 413:
            Answer(BackendService::ErrorReply(ErrorCode::BodyTooLarge, "The request body is too large", status), {},
                   res);
            break;
        case 500:
            Answer(BackendService::ErrorReply(ErrorCode::UnknownError, "An internal error occurred", status), {}, res);
            break;
        case 503:
            Answer(BackendService::ErrorReply(ErrorCode::ServiceUnavailable, "The service is busy", status), {}, res);
            break;
        default:
            Answer(BackendService::ErrorReply(ErrorCode::InvalidRequest, "The request could not be handled", status),
                   {}, res);
            break;
        }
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
    // These checks come before Store::Open, so a start they refuse touches no database.
    if (mOptions.dbPath.empty())
        return Outcome<int>::Failure("no database path given");
    if (mOptions.testFaults && !IsLoopback(mOptions.bindAddress))
        return Outcome<int>::Failure("fault injection needs a loopback bind address");
    auto impl = std::make_unique<Impl>();
    // The pointer stays valid because mOptions belongs to this object, which cannot be copied and
    // stops the server in its destructor.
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
        // weakly_canonical accepts a path that does not exist, so the folder test below is still
        // needed.
        contentRoot = std::filesystem::weakly_canonical(mOptions.contentDir, ec).string();
        if (ec || !std::filesystem::is_directory(contentRoot))
            return Outcome<int>::Failure("content folder " + mOptions.contentDir + " is not a folder");
    }
    impl->service = std::make_unique<BackendService>(*impl->store, mOptions, contentRoot);

    HttpLimits limits;
    limits.maxBodyBytes = mOptions.maxBodyBytes;
    // Settings below 2, negative ones included, become 2; the default of 16 is kept.
    limits.threads = std::max(mOptions.threads, 2);
    limits.maxConnections = mOptions.maxConnections;
    limits.headerTimeout = mOptions.headerTimeout;
    limits.bodyTimeout = mOptions.bodyTimeout;
    // The handler can keep this address: moving the unique_ptr into mImpl later does not move the
    // Impl itself.
    Impl* raw = impl.get();
    impl->http = std::make_unique<HttpServer>(
        limits, [raw](HttpRequest& req, HttpResponse& res) { raw->Serve(req, res); }, &Impl::ErrorPage);
    // A file-size limit must fail the write (answered like a full disk), not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    // With port 0 the system picks one, so the returned number, not the option, goes into the base
    // URL.
    const int port = impl->http->Listen(mOptions.bindAddress, mOptions.port, error);
    if (port <= 0)
        return Outcome<int>::Failure(error);
    impl->port = port;
    const bool v6 = mOptions.bindAddress.find(':') != std::string::npos;
    impl->baseUrl =
        "http://" + (v6 ? "[" + mOptions.bindAddress + "]" : mOptions.bindAddress) + ":" + std::to_string(port);
    mImpl = std::move(impl);
    return port;
}

void BackendServer::Stop() {
    std::unique_ptr<Impl> impl;
    {
        std::lock_guard lock(mMutex);
        // From here on IsRunning is false and Port is 0, though requests may still be finishing. A
        // second Stop finds null and returns.
        impl = std::move(mImpl);
    }
    if (!impl)
        return;
    // Done before the HTTP server stops, so that requests sitting in an injected delay end early
    // instead of drawing out the shutdown.
    impl->service->SetStopping();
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

Outcome<nlohmann::json> BackendServer::ApplySeed(const nlohmann::json& seed) {
    std::lock_guard lock(mMutex);
    if (!mImpl)
        return Outcome<nlohmann::json>::Failure("the server is not running");
    // The lock is held until the seed is applied, so a Stop on another thread cannot destroy the
    // service halfway.
    return mImpl->service->ApplySeed(seed);
}

Store* BackendServer::GetStore() {
    std::lock_guard lock(mMutex);
    // The lock covers only the lookup. The store still belongs to Impl, so callers must not use
    // the pointer once Stop has been called.
    return mImpl ? mImpl->store.get() : nullptr;
}

} // namespace Server
