/*
 * Counts and records the calls made to the app side of the SDK in one shared state, and logs most
 * of them. Init only queues its completion on the main thread, so IsInitialized does not change
 * until that task has run. A reset returns the record, the flags and the stored callback to their
 * defaults.
 */
#include "sdk/facebook/FacebookApp.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ResetRegistry.h"

namespace Facebook {
namespace {

struct State {
    FacebookAppRecord record;
    bool initialized = false;
    bool failing = false;
    std::function<void(bool)> onHide;
};

State& Get() {
    static State* state = [] {
        auto* s = new State;
        // The reset overwrites the object in place, so a reference from Record stays valid across
        // it.
        Engine::ResetRegistry::Register("Facebook.FacebookApp", [s] { *s = State{}; });
        return s;
    }();
    return *state;
}

} // namespace

bool FacebookApp::IsInitialized() { return Get().initialized; }

void FacebookApp::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    auto& state = Get();
    ++state.record.initRequests;
    state.onHide = std::move(onHideUnity);
    Engine::Debug::Log("Facebook: init");
    // The failing flag is read when the task runs, not when Init is called, so a SetFailing in
    // between still counts. The callback runs in both cases and takes no result; it has to ask
    // IsInitialized for the outcome.
    Engine::MainThread::Post([onInitComplete = std::move(onInitComplete)] {
        Get().initialized = !Get().failing;
        if (onInitComplete)
            onInitComplete();
    });
}

void FacebookApp::ActivateApp() {
    ++Get().record.activations;
    Engine::Debug::Log("Facebook: activate app");
}

void FacebookApp::SetAdvertiserTrackingEnabled(bool enabled) {
    Get().record.advertiserTrackingEnabled = enabled;
    Engine::Debug::Log(std::string("Facebook: advertiser tracking ") + (enabled ? "on" : "off"));
}

void FacebookApp::SetDataProcessingOptions(std::vector<std::string> options, int country, int state) {
    auto& record = Get().record;
    record.dataProcessingOptions = std::move(options);
    record.dataProcessingCountry = country;
    record.dataProcessingState = state;
}

void FacebookApp::SetFailing(bool failing) { Get().failing = failing; }

const FacebookAppRecord& FacebookApp::Record() { return Get().record; }

} // namespace Facebook
