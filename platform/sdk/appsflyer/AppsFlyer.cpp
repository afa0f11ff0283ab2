/*
 * Keeps the SDK's settings, start-up flags and conversion callbacks in one shared state, which the
 * setters change and Record and Callbacks expose by reference. The callbacks are stored but not
 * invoked here. Log lines and the parsing of callback text work apart from that state.
 */
#include "sdk/appsflyer/AppsFlyer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace AppsFlyer {
namespace {

struct State {
    AppsFlyerRecord record;
    ConversionCallbacks callbacks;
};

State& Get() {
    // Created on first use, which also registers the reset once. The reset assigns into the same
    // object, so references handed out earlier stay valid and see the defaults.
    static State* state = [] {
        auto* s = new State;
        Engine::ResetRegistry::Register("AppsFlyer.AppsFlyerSdk", [s] { *s = State{}; });
        return s;
    }();
    return *state;
}

} // namespace

void AppsFlyerSdk::setIsDebug(bool debug) { Get().record.debug = debug; }

void AppsFlyerSdk::initSDK(const std::string& devKey, const std::string& appId, ConversionCallbacks callbacks) {
    (void)appId;
    auto& state = Get();
    state.record.devKey = devKey;
    state.record.initialized = true;
    state.callbacks = std::move(callbacks);
}

void AppsFlyerSdk::startSDK() {
    Get().record.started = true;
    Engine::Debug::Log("AppsFlyer: started");
}

void AppsFlyerSdk::AFLog(std::string_view method, std::string_view text) {
    Engine::Debug::Log("AppsFlyer: " + std::string(method) + ": " + std::string(text));
}

std::map<std::string, std::string> AppsFlyerSdk::CallbackStringToDictionary(const std::string& text) {
    std::map<std::string, std::string> out;
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // ends in an empty map.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        return out;
    for (const auto& [key, value] : parsed.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

const AppsFlyerRecord& AppsFlyerSdk::Record() { return Get().record; }

const ConversionCallbacks& AppsFlyerSdk::Callbacks() { return Get().callbacks; }

} // namespace AppsFlyer
