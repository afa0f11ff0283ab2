/*
 * Reduces the lobby lists to a yes-or-no signal that is published only when it differs from the
 * previous list's value. Asking for the observable also subscribes to the stream service, so a
 * caller need not start anything first. The subject, subscription and last value share one state
 * object, which a reset empties in place.
 */
#include "liveops/streaming/LiveStreamStatus.h"

#include <memory>
#include <optional>

#include "engine/core/ResetRegistry.h"
#include "engine/core/Subject.h"
#include "engine/core/Subscription.h"
#include "liveops/streaming/VareshStreamService.h"

namespace Talvorin {
namespace {

struct StatusState {
    std::unique_ptr<Engine::Subject<bool>> subject = std::make_unique<Engine::Subject<bool>>();
    std::optional<Engine::Subscription> serviceSubscription;
    std::optional<bool> last;
};

StatusState& State() {
    static StatusState* state = [] {
        auto* s = new StatusState();
        Engine::ResetRegistry::Register("Talvorin.LiveStreamStatus", [s] {
            s->serviceSubscription.reset();
            s->last.reset();
            // A new subject drops the old subscribers, and references obtained earlier from
            // OnLiveStreamAvailable must not be used after this.
            s->subject = std::make_unique<Engine::Subject<bool>>();
        });
        return s;
    }();
    return *state;
}

} // namespace

Engine::Observable<bool>& LiveStreamStatus::OnLiveStreamAvailable() {
    EnsureSubscribed();
    return *State().subject;
}

void LiveStreamStatus::EnsureSubscribed() {
    auto& state = State();
    if (state.serviceSubscription)
        return;
    state.serviceSubscription = VareshStreamService::OnLobbyUpdated().Subscribe([](const LobbyManager& list) {
        auto& s = State();
        const bool live = list.IsActiveStreamExist();
        // An empty last value equals neither true nor false, so the first list is published even
        // when nothing is live.
        if (s.last == live)
            return;
        // Stored before publishing, so a list arriving from within a subscriber is compared with
        // the new value.
        s.last = live;
        s.subject->OnNext(live);
    });
}

void LiveStreamStatus::Debug_Publish(bool live) {
    EnsureSubscribed();
    State().subject->OnNext(live);
}

} // namespace Talvorin
