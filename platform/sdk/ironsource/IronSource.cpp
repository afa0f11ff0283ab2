/*
 * Simulates a rewarded video with a main-thread timer and reports its course through the
 * registered events. All calls share one state, whose mode decides the availability answers and
 * whether a show fails at once, pays a reward or just closes.
 */
#include "sdk/ironsource/IronSource.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ResetRegistry.h"

namespace IronSource {
namespace {

struct State {
    std::string appKey;
    std::string mode = "reward";
    std::optional<IronSourcePlacement> placement;
    RewardedVideoEvents events;
    bool showing = false;
    int shows = 0;
};

State& Held() {
    // Made on first use together with its reset hook. A reset assigns into the same object, so
    // references to it stay valid.
    static State* state = [] {
        auto* s = new State();
        Engine::ResetRegistry::Register("IronSource.Agent", [s] {
            const std::string mode = s->mode;
            *s = State();
            s->mode = mode; // the run's --sdk choice outlives a reset
        });
        return s;
    }();
    return *state;
}

} // namespace

void Agent::Init(const std::string& appKey) { Held().appKey = appKey; }
void Agent::SetMode(std::string mode) { Held().mode = std::move(mode); }
void Agent::SetPlacement(IronSourcePlacement placement) { Held().placement = std::move(placement); }
void Agent::SetEvents(RewardedVideoEvents events) { Held().events = std::move(events); }
void Agent::OnApplicationPause(bool) {}
int Agent::ShowCount() { return Held().shows; }

bool Agent::isRewardedVideoAvailable() { return Held().mode != "none"; }

bool Agent::isRewardedVideoPlacementCapped(const std::string&) { return Held().mode == "capped"; }

std::optional<IronSourcePlacement> Agent::getPlacementInfo(const std::string& placementName) {
    const auto& placement = Held().placement;
    // Only the placement that was set is known; another name gets no answer.
    if (!placement || placement->placementName != placementName)
        return std::nullopt;
    return placement;
}

void Agent::showRewardedVideo(const std::string& placementName) {
    auto& state = Held();
    // A request during a running video is dropped without a count or an event.
    if (state.showing)
        return;
    // Counted before the mode is checked, so failed shows count too.
    ++state.shows;
    Engine::Debug::Log("IronSource stand-in: showing a rewarded video of " + placementName);
    if (state.mode == "fail") {
        if (state.events.showFailed)
            state.events.showFailed("stand-in show failure");
        return;
    }
    // Set before opened runs, so a show requested from that handler is dropped.
    state.showing = true;
    if (state.events.opened)
        state.events.opened();
    // The state is read again when the timer fires: a mode changed from reward to skip during the
    // video means no reward.
    Engine::MainThread::AddTimer(kAdSeconds, [placementName] {
        auto& s = Held();
        // Cleared before the callbacks, so their handlers can start the next video.
        s.showing = false;
        if (s.mode == "reward" && s.events.rewarded) {
            // Without a set placement the reward has an empty name and an amount of 1.
            IronSourcePlacement placement = s.placement.value_or(IronSourcePlacement{});
            placement.placementName = placementName;
            s.events.rewarded(placement);
        }
        if (s.events.closed)
            s.events.closed();
    });
}

} // namespace IronSource
