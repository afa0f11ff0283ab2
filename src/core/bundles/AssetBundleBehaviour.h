#pragma once
// The persistent host "@AssetBundles": download routines are stepped on it, and it checks
// for newer content when the application comes back to the foreground.
#include "engine/core/Component.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

namespace Talvorin {

class AssetBundleBehaviour : public Engine::Cloneable<AssetBundleBehaviour> {
public:
    static Runtime::TimeSpan cooldown() { return Runtime::TimeSpan::FromMinutes(30); }

    void OnApplicationPause(bool paused) override;
    void PauseUpdateCheck(bool pause);
    const Runtime::DateTime& LastCheck() const { return lastCheck; }

private:
    Runtime::DateTime lastCheck = Runtime::DateTime::MinValue;
};

} // namespace Talvorin
