/*
 * Holds the non-template half of the retry path: it records failures for analytics, logs them and
 * turns a client exception into an ordinary error. SendPlayFabRequest calls these functions while
 * it decides between giving up and another attempt.
 */
#include "backend/PlayFabRequests.h"

#include "core/analytics/AnalyticsSystem.h"
#include "foundation/Logger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Talvorin {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it is released with std::free. If demangling
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

// For ordinary errors count is the retries left: a call allowed 3 retries that keeps failing
// records 3, 2, 1 and 0.
void PlayFabRequests::RecordError(const PlayFab::PlayFabError& error, int count) {
    Analytics::Events::PlayFabErrorEvent event(error, count);
    AnalyticsSystem::RecordEvent(event);
}

void PlayFabRequests::LogRetry(const PlayFab::PlayFabError& error, int retryCount, const std::type_info& type) {
    Logger::LogError("SendPlayFabRequest() - Got Error:" + error.GenerateErrorReport() +
                     " RetryCount:" + std::to_string(retryCount) + " Type:" + TypeName(type));
}

void PlayFabRequests::LogNotLoggedInException() { Logger::LogWarning("Logging into PlayFab from not legit place"); }

PlayFab::PlayFabError PlayFabRequests::ExceptionError(const PlayFab::PlayFabException& exception) {
    auto error = PlayFabCustomErrors::Make(exception.what());
    // HttpCode carries the exception's own code here, not a server's status.
    error.HttpCode = static_cast<int>(exception.Code);
    error.HttpStatus = "PlayFab::PlayFabException: " + std::string(exception.what());
    return error;
}

} // namespace Talvorin
