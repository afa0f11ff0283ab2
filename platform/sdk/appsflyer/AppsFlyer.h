#pragma once
// Stand-in for the install-attribution SDK: it keeps its start-up calls and answers with no
// conversion data; its log lines go to the engine's log.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace AppsFlyer {

struct ConversionCallbacks {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

struct AppsFlyerRecord {
    bool debug = true;
    std::string devKey;
    bool initialized = false;
    bool started = false;
};

class AppsFlyerSdk {
public:
    static void setIsDebug(bool debug);
    static void initSDK(const std::string& devKey, const std::string& appId, ConversionCallbacks callbacks);
    static void startSDK();
    static void AFLog(std::string_view method, std::string_view text);
    // A flat JSON object's members as texts; anything else gives none.
    static std::map<std::string, std::string> CallbackStringToDictionary(const std::string& text);
    static const AppsFlyerRecord& Record();
    // Stands for the SDK's callbacks arriving.
    static const ConversionCallbacks& Callbacks();
};

} // namespace AppsFlyer
