#pragma once
// Stand-in for the Facebook SDK's app side (not its login): initialization, which completes on
// the next task phase, app activation and the advertising settings. What it is asked is kept
// for the run and logged.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Facebook {

struct FacebookAppRecord {
    int initRequests = 0;
    int activations = 0;
    std::optional<bool> advertiserTrackingEnabled;
    std::vector<std::string> dataProcessingOptions;
    int dataProcessingCountry = -1;
    int dataProcessingState = -1;
};

class FacebookApp {
public:
    static bool IsInitialized();
    // `onHideUnity(isGameShown)` is kept for the SDK's own screens, which the stand-in never shows.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static void ActivateApp();
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static void SetDataProcessingOptions(std::vector<std::string> options, int country, int state);
    // `--sdk`-style switch for tests: the next initializations end uninitialized.
    static void SetFailing(bool failing);
    static const FacebookAppRecord& Record();
};

} // namespace Facebook
