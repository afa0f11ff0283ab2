#pragma once

#include "server/BackendOptions.h"
#include "server/CallLog.h"
#include "server/FaultInjector.h"
#include "server/ProviderTokens.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Server {

class Store;

// What every handler group of the service shares: the storage, the options, the content tree,
// the planned faults and whether the server is stopping.
class ServiceContext {
public:
    ServiceContext(Store& store, const BackendOptions& options, std::string contentRoot)
        : mStore(store), mOptions(options), mContentRoot(std::move(contentRoot)) {}
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;

    Store& GetStore() const { return mStore; }
    const BackendOptions& Options() const { return mOptions; }
    // The content tree's canonical path; empty serves nothing.
    const std::string& ContentRoot() const { return mContentRoot; }
    FaultInjector& Faults() { return mFaults; }
    ProviderTokens& Providers() { return mProviders; }
    CallLog& Calls() { return mCallLog; }
    bool Stopping() const { return mStopping; }
    void SetStopping() { mStopping = true; }
    // The service's wall clock in Unix milliseconds.
    std::int64_t NowMs() const;

private:
    Store& mStore;
    const BackendOptions& mOptions;
    std::string mContentRoot;
    FaultInjector mFaults;
    ProviderTokens mProviders;
    CallLog mCallLog;
    std::atomic<bool> mStopping{false};
};

} // namespace Server
