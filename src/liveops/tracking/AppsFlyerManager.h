#pragma once
// Starts install attribution on its first frame and receives its callbacks, which are only
// logged.

#include <string>

#include "engine/core/Component.h"

namespace Talvorin {

class AppsFlyerManager : public Engine::Cloneable<AppsFlyerManager> {
public:
    void Start() override;

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
};

} // namespace Talvorin
