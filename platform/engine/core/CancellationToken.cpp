/*
 * Carries cancellation from a source to its tokens through one shared state, which holds the flag,
 * the callbacks, the timer and the links to other tokens. Cancel, the timer and linked tokens all
 * end in the same state method, which acts once. Timers and links hold the state weakly, so
 * neither keeps it alive, while a token does so even after its source is gone.
 */
#include "engine/core/CancellationToken.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"

#include "runtime/TimeSpan.h"

#include <utility>

namespace Engine {
namespace Detail {

struct CancelState {
    bool canceled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::uint64_t timer = 0;
    std::vector<Subscription> links;

    void Cancel() {
        if (canceled) {
            return;
        }
        // Set before the callbacks run, so a nested Cancel returns at once and a Register made
        // from a callback runs its own immediately.
        canceled = true;
        if (timer != 0) {
            MainThread::CancelTimer(std::exchange(timer, 0));
        }
        // Moved out so that callbacks which register or dispose do not alter the list being
        // walked.
        auto run = std::move(callbacks);
        callbacks.clear();
        for (auto& [id, cb] : run) {
            try {
                cb();
            } catch (const std::exception& e) {
                Debug::LogException(e.what());
            }
        }
    }
};

} // namespace Detail

bool CancellationToken::IsCancellationRequested() const { return mState && mState->canceled; }

// A token without state, or an empty callback, gives an empty subscription. On a cancelled token
// the callback runs before this returns, and what it throws reaches the caller, not the log.
Subscription CancellationToken::Register(std::function<void()> callback) const {
    if (!mState || !callback) {
        return {};
    }
    if (mState->canceled) {
        callback();
        return {};
    }
    std::uint64_t id = mState->nextId++;
    mState->callbacks.emplace_back(id, std::move(callback));
    std::weak_ptr<Detail::CancelState> weak = mState;
    return Subscription([weak, id] {
        if (auto s = weak.lock()) {
            std::erase_if(s->callbacks, [id](const auto& p) { return p.first == id; });
        }
    });
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationTokenSource::CancellationTokenSource() : mState(std::make_shared<Detail::CancelState>()) {}

// Destroying a source does not cancel it. Tokens may keep the state alive, so the timer and links
// are ended here; a moved-from source has no state to clean up.
CancellationTokenSource::~CancellationTokenSource() {
    if (mState) {
        if (mState->timer != 0) {
            MainThread::CancelTimer(std::exchange(mState->timer, 0));
        }
        for (auto& link : mState->links) {
            link.Dispose();
        }
    }
}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&&) noexcept = default;

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<Detail::CancelState> weak = source.mState;
    for (const auto& token : tokens) {
        source.mState->links.push_back(token.Register([weak] {
            if (auto s = weak.lock()) {
                s->Cancel();
            }
        }));
        // A token that was already cancelled ran its callback inside Register, so the remaining
        // links are not needed.
        if (source.mState->canceled) {
            break;
        }
    }
    return source;
}

bool CancellationTokenSource::IsCancellationRequested() const { return mState && mState->canceled; }

void CancellationTokenSource::Cancel() {
    if (mState) {
        auto keep = mState; // a callback may drop the source
        keep->Cancel();
    }
}

void CancellationTokenSource::CancelAfter(int milliseconds) {
    if (!mState || mState->canceled) {
        return;
    }
    if (mState->timer != 0) {
        MainThread::CancelTimer(std::exchange(mState->timer, 0));
    }
    if (milliseconds <= 0) {
        Cancel();
        return;
    }
    std::weak_ptr<Detail::CancelState> weak = mState;
    mState->timer = MainThread::AddTimer(milliseconds / 1000.0, [weak] {
        if (auto s = weak.lock()) {
            // The timer has fired, so its id is cleared before Cancel would try to stop it.
            s->timer = 0;
            s->Cancel();
        }
    });
}

void CancellationTokenSource::CancelAfter(Runtime::TimeSpan delay) {
    double ms = delay.TotalMilliseconds();
    // Rounds to the nearest millisecond, so 2.5 becomes 3, and longer delays are held at the
    // largest int. Below half a millisecond the result is 0 or less, which cancels at once.
    CancelAfter(ms >= 2147483647.0 ? 2147483647 : static_cast<int>(ms + 0.5));
}

} // namespace Engine
