/*
 * Sends HTTP requests in three styles: coroutines that log failures and return, a task that
 * carries the failure as an exception, and a blocking call. The JSON calls share one coroutine
 * that builds the request, waits for it and returns the response text or nothing. Two small
 * helpers prepare a request for the caller to send.
 */
#include "foundation/HttpRequestExtensions.h"

#include <stdexcept>

#include "engine/core/Tasks.h"
#include "engine/io/HttpClient.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"

namespace Talvorin {
namespace {

// Names just these two results as failures; any other result counts as no failure for Get and
// SendAsync.
bool IsFailure(Engine::HttpResult result) {
    return result == Engine::HttpResult::ConnectionError || result == Engine::HttpResult::ProtocolError;
}

void LogFailed(std::string_view operation, const Engine::HttpRequest& request) {
    Logger::LogError(Runtime::Format("{0} failed: {1} result:{2}", operation, request.error(),
                                     Engine::HttpResultName(request.result())));
}

// Holds the request by reference, so the caller must keep it alive until this task ends. Yielding
// between checks lets other work run.
Engine::Task<void> UntilDone(Engine::HttpRequest& request) {
    request.Send();
    while (!request.isDone()) {
        co_await Engine::Yield();
    }
}

// The strings are taken by value so they survive suspension. A caller gets nullopt both for an
// unsuccessful result and for a standard exception, and must look to the log for the difference.
Engine::Task<std::optional<std::string>> SendJson(std::string operation, std::string method, std::string url,
                                                  std::string jsonBody) {
    try {
        // Owned by the coroutine, so the request lives across the wait and is freed on every way
        // out.
        auto request = std::make_unique<Engine::HttpRequest>(std::move(method), std::move(url));
        request->SetBody(std::move(jsonBody));
        request->SetRequestHeader("Content-Type", "application/json; charset=utf-8");
        request->SetRequestHeader("Accept", "*/*");
        co_await UntilDone(*request);
        // Stricter than IsFailure: whatever is not Success ends in the log and nullopt.
        if (request->result() == Engine::HttpResult::Success) {
            co_return request->text();
        }
        LogFailed(operation, *request);
        // The operation name also selects behaviour here, so renaming it in PostJson would silence
        // the extra message. PutJson logs the general line alone.
        if (operation == "PostJson" && request->result() == Engine::HttpResult::ProtocolError &&
            !request->text().empty() && request->text().find("invalid_user") != std::string::npos) {
            Logger::LogError("Invalid user");
        }
    } catch (const std::exception& e) {
        Logger::LogError(operation + " failed with exception: " + e.what());
    }
    co_return std::nullopt;
}

} // namespace

// The response body is dropped, and the task completes normally even after a logged failure, so
// awaiting it does not tell success from failure.
Engine::Task<void> HttpRequestExtensions::Get(std::string url) {
    try {
        auto request = std::make_unique<Engine::HttpRequest>("GET", std::move(url));
        co_await UntilDone(*request);
        if (IsFailure(request->result())) {
            LogFailed("Get", *request);
        }
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Get failed with exception: ") + e.what());
    }
}

Engine::Task<std::optional<std::string>> HttpRequestExtensions::PostJson(std::string url, std::string jsonBody) {
    return SendJson("PostJson", "POST", std::move(url), std::move(jsonBody));
}

Engine::Task<std::optional<std::string>> HttpRequestExtensions::PutJson(std::string url, std::string jsonBody) {
    return SendJson("PutJson", "PUT", std::move(url), std::move(jsonBody));
}

// The request stays the caller's and must outlive the task, whose result is a pointer to that same
// request. Failure arrives as a runtime_error carrying the request's error text.
Engine::Task<Engine::HttpRequest*> HttpRequestExtensions::SendAsync(Engine::HttpRequest& request) {
    Engine::TaskCompletionSource<Engine::HttpRequest*> done;
    // Set before Send, so that a request which finishes quickly still finds its handler.
    request.SetCompletion([done](Engine::HttpRequest& finished) mutable {
        if (IsFailure(finished.result())) {
            done.TrySetException(std::make_exception_ptr(std::runtime_error(finished.error())));
        } else {
            done.TrySetResult(&finished);
        }
    });
    request.Send();
    return done.GetTask();
}

// Blocks the calling thread while polling the shared client until this request is done. The result
// is not examined, so the caller must check it.
Engine::HttpRequest& HttpRequestExtensions::SendWebRequestSync(Engine::HttpRequest& request) {
    request.Send();
    Engine::HttpClient::Instance().PollUntil([&request] { return request.isDone(); });
    return request;
}

// Builds the POST without sending it; ownership passes to the caller.
std::unique_ptr<Engine::HttpRequest> HttpRequestExtensions::JSON(std::string url, std::string json) {
    auto request = std::make_unique<Engine::HttpRequest>("POST", std::move(url));
    request->SetBody(std::move(json));
    request->SetRequestHeader("Content-Type", "application/json");
    return request;
}

// Returns the request it was given, not a copy, so further calls can be chained on it.
Engine::HttpRequest& HttpRequestExtensions::SetHeaderChainable(Engine::HttpRequest& request, std::string name,
                                                               std::string value) {
    request.SetRequestHeader(std::move(name), std::move(value));
    return request;
}

} // namespace Talvorin
