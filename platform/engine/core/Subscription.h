#pragma once
// A disposable subscription (events, observables, cancellation callbacks). Dispose ends
// it; dropping the object does not (like the reactive libraries we model), so a
// subscription meant to end with its owner is disposed by that owner.

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : mDispose(std::move(dispose)) {}
    Subscription(Subscription&& o) noexcept : mDispose(std::exchange(o.mDispose, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            mDispose = std::exchange(o.mDispose, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Dispose() {
        if (auto d = std::exchange(mDispose, nullptr)) {
            d();
        }
    }
    bool IsActive() const { return static_cast<bool>(mDispose); }

private:
    std::function<void()> mDispose;
};

// Several subscriptions ended together.
class CompositeSubscription {
public:
    void Add(Subscription s) { mItems.push_back(std::move(s)); }
    void Dispose() {
        auto items = std::move(mItems);
        mItems.clear();
        for (auto& s : items) {
            s.Dispose();
        }
    }
    std::size_t Count() const { return mItems.size(); }

private:
    std::vector<Subscription> mItems;
};

} // namespace Engine
