#pragma once
// Cooperative cancellation, in the shape of the managed runtime's: a source cancels, its
// tokens observe; registered callbacks run inside Cancel, in registration order (a token
// already cancelled runs a new callback at once).

#include "engine/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Runtime {
class TimeSpan;
}

namespace Engine {

namespace Detail {
struct CancelState;
}

class CancellationToken {
public:
    CancellationToken() = default; // None: never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(mState); }
    Subscription Register(std::function<void()> callback) const;
    // Throws OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancelState> state) : mState(std::move(state)) {}
    std::shared_ptr<Detail::CancelState> mState;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept;

    // Cancelled as soon as any of the given tokens is.
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(mState); }
    bool IsCancellationRequested() const;
    void Cancel();
    // On real time (a timer of the main-thread queue); a later call replaces the timer.
    void CancelAfter(int milliseconds);
    void CancelAfter(Runtime::TimeSpan delay);

private:
    std::shared_ptr<Detail::CancelState> mState;
};

} // namespace Engine
