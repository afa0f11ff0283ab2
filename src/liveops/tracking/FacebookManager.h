#pragma once
// Starts the Facebook SDK's app side and activates the app at every start and resume; its
// advertiser tracking follows the tracking consent (off here).

#include "engine/core/Component.h"

namespace Talvorin {

class FacebookManager : public Engine::Cloneable<FacebookManager> {
public:
    static constexpr const char* kDataProcessingOption = "LDU";

    void Setup();
    void InitCallback();
    void OnHideUnity(bool isGameShown);
    void OnApplicationPause(bool paused) override;

    bool isFBInitializing = false;
};

} // namespace Talvorin
