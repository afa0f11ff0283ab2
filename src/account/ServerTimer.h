#pragma once
// The server's clock: asks the backend for the time once logged in and every 900 ticks, and
// counts one second a tick in between; named end timers fire when the server time passes them.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "runtime/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Talvorin {

class ServerTimer : public Engine::Cloneable<ServerTimer> {
public:
    static constexpr const char* kObjectName = "@ServerTimer";
    static constexpr float kSyncTimer = 900.0f;
    static constexpr float kWaitTime = 1.0f;

    // Runs once a tick, before the end timers; screens join while shown and leave as they close.
    static Engine::Delegate<void()> loopCallback;

    struct EndTimerItem {
        Runtime::DateTime mEndTime;
        std::function<void()> mCallback;
        std::string mName;
    };

    // The clock on "@ServerTimer" (added there on first use); none before the object exists.
    static ServerTimer* Instance();
    static bool IsReady();
    static Runtime::DateTime GetCurrentServerTime();
    static void ClearEndTimerList();

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void StopTimer();
    void UpdateServerTime();
    std::uint32_t AddEndTimerItem(const std::string& name, Runtime::DateTime endTime, std::function<void()> callback);
    bool RemoveEndTimerItem(std::uint32_t id);
    bool IsTimerDone(Runtime::DateTime end) const;
    Runtime::TimeSpan GetTimeSpan(Runtime::DateTime end) const;
    std::string PrintTimeSpan(Runtime::DateTime end) const;
    void OnApplicationPause(bool paused) override;

    Runtime::DateTime serverDateTime = Runtime::DateTime::MinValue;
    float currSyncTimer = 0.0f;
    std::map<std::uint32_t, EndTimerItem> Timers;

private:
    Engine::Routine Run();
    void ResolveEndTimers();

    Engine::RoutineHandle mRoutine;
};

} // namespace Talvorin
