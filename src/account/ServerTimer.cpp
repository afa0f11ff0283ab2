/*
 * Keeps a local copy of the server's time and drives everything that hangs on it. Init starts Run,
 * which waits for the login, asks the backend, then on each tick advances the clock, invokes
 * loopCallback and fires the end timers that are due. Answers arrive asynchronously and overwrite
 * serverDateTime, which holds the minimum date-time until the first one. The static readers go
 * through the instance that Awake registers.
 */
#include "account/ServerTimer.h"

#include "account/PlayFabManager.h"
#include "backend/PlayFabTasks.h"
#include "foundation/Logger.h"
#include "foundation/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"

#include <cstdio>
#include <vector>

namespace Talvorin {

namespace {

ServerTimer*& Current() {
    static ServerTimer* instance = nullptr;
    return instance;
}

const Engine::ResetRegistration kReset{"Talvorin.ServerTimer.loopCallback", [] { ServerTimer::loopCallback.Clear(); }};

} // namespace

Engine::Delegate<void()> ServerTimer::loopCallback;

ServerTimer* ServerTimer::Instance() {
    if (Current())
        return Current();
    auto* object = Engine::GameObject::Find(kObjectName);
    if (!object)
        return nullptr;
    if (auto* timer = object->GetComponent<ServerTimer>())
        return timer;
    return &object->AddComponent<ServerTimer>();
}

void ServerTimer::Awake() { Current() = this; }

// A timer that woke later may have taken the slot, so only the registered one empties it.
void ServerTimer::OnDestroy() {
    if (Current() == this)
        Current() = nullptr;
}

bool ServerTimer::IsReady() {
    ServerTimer* timer = Instance();
    if (!timer) {
        Logger::LogWarning("ServerTimer instance is not ready!!");
        return false;
    }
    if (timer->serverDateTime == Runtime::DateTime::MinValue) {
        Logger::LogWarning("ServerTimer instance doesn't have the time yet!! " +
                           Runtime::DateTime::MinValue.ToString());
        return false;
    }
    return true;
}

// Read every frame by the layers below: no warning here, the minimum date-time says "not yet".
Runtime::DateTime ServerTimer::GetCurrentServerTime() {
    ServerTimer* timer = Current();
    return timer ? timer->serverDateTime : Runtime::DateTime::MinValue;
}

void ServerTimer::ClearEndTimerList() {
    if (ServerTimer* timer = Current())
        timer->Timers.clear();
}

// Stops a running loop first, since two loops would advance the clock two seconds per second.
void ServerTimer::Init() {
    if (mRoutine.IsValid())
        StopRoutine(mRoutine);
    mRoutine = StartRoutine(Run());
}

// Leaves serverDateTime as it was, so readers keep getting the last time, which no longer
// advances.
void ServerTimer::StopTimer() {
    currSyncTimer = 0;
    loopCallback.Clear();
    Timers.clear();
    if (mRoutine.IsValid())
        StopRoutine(mRoutine);
    mRoutine = {};
}

void ServerTimer::UpdateServerTime() {
    // The timer is a parameter, not a capture: the lambda object is gone once this method returns,
    // while the coroutine's parameters live in its frame.
    auto ask = [](ServerTimer* self) -> Engine::Task<void> {
        auto call = PlayFabTasks::GetTime(PlayFab::ClientModels::GetTimeRequest{}, 0, 3);
        const auto answer = co_await call;
        if (answer.IsError()) {
            Logger::LogWarning("Could not get server time!");
            co_return;
        }
        // The timer may have been destroyed while the request was open, so its pointer is compared
        // before it is used.
        if (Current() == self)
            self->serverDateTime = answer.result.Time;
    };
    PlayFabTasks::Forget(ask(this));
}

Engine::Routine ServerTimer::Run() {
    while (!PlayFabManager::IsLoggedIn())
        co_await Engine::EndOfFrame{};
    UpdateServerTime();
    while (true) {
        if (currSyncTimer >= kSyncTimer) {
            UpdateServerTime();
            currSyncTimer = 0;
        }
        co_await Engine::WaitForSeconds{kWaitTime};
        // Adding a second to the minimum date-time would make IsReady take it for a real time.
        if (serverDateTime != Runtime::DateTime::MinValue)
            serverDateTime = serverDateTime.AddSeconds(1.0);
        currSyncTimer += 1;
        loopCallback.Invoke();
        ResolveEndTimers();
    }
}

void ServerTimer::ResolveEndTimers() {
    std::vector<std::uint32_t> done;
    // Callbacks may add or remove timers, so the ids are copied first and each is looked up again.
    std::vector<std::uint32_t> ids;
    for (const auto& [id, item] : Timers)
        ids.push_back(id);
    for (const auto id : ids) {
        const auto it = Timers.find(id);
        if (it == Timers.end() || !it->second.mCallback || !IsTimerDone(it->second.mEndTime))
            continue;
        // Copied so that a callback which removes its own entry does not destroy the function
        // being run.
        auto callback = it->second.mCallback;
        callback();
        done.push_back(id);
    }
    for (const auto id : done)
        Timers.erase(id);
}

// The id is the hash of the name, so adding a name again returns the same id. The first entry
// stays in either case: the new callback is dropped, and a different end time is only logged.
std::uint32_t ServerTimer::AddEndTimerItem(const std::string& name, Runtime::DateTime endTime,
                                           std::function<void()> callback) {
    const std::uint32_t id = Utils::FNV1Hash32(name);
    const auto it = Timers.find(id);
    if (it == Timers.end())
        Timers.emplace(id, EndTimerItem{endTime, std::move(callback), name});
    else if (it->second.mEndTime != endTime)
        Logger::LogError("Two timers have the same name!");
    return id;
}

bool ServerTimer::RemoveEndTimerItem(std::uint32_t id) { return Timers.erase(id) > 0; }

bool ServerTimer::IsTimerDone(Runtime::DateTime end) const { return (end - serverDateTime).Ticks() <= 0; }

Runtime::TimeSpan ServerTimer::GetTimeSpan(Runtime::DateTime end) const { return end - serverDateTime; }

// With 1 day, 2 h, 3 min and 4 s left this gives "1D 02H 03M 04S"; the day part is left out below
// one day.
std::string ServerTimer::PrintTimeSpan(Runtime::DateTime end) const {
    const auto span = GetTimeSpan(end);
    if (span.Ticks() <= 0)
        return "0H 0M 0S";
    char text[64];
    std::snprintf(text, sizeof text, "%02dH %02dM %02dS", span.Hours(), span.Minutes(), span.Seconds());
    if (span.Days() >= 1)
        return std::to_string(span.Days()) + "D " + text;
    return text;
}

// On resume the counter is put at its limit, so Run asks the backend again after the current tick
// instead of up to 900 ticks later.
void ServerTimer::OnApplicationPause(bool paused) {
    if (!paused)
        currSyncTimer = kSyncTimer;
}

} // namespace Talvorin
