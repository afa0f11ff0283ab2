#pragma once
// A value that announces its changes. A new subscriber first receives the current
// value; setting an equal value announces nothing.

#include "engine/core/Delegate.h"
#include "engine/core/Observable.h"

namespace Engine {

template <class T>
class ReactiveProperty : public Observable<T> {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : mValue(std::move(initial)) {}

    const T& Value() const { return mValue; }
    void SetValue(T value) {
        if (value == mValue) {
            return;
        }
        mValue = std::move(value);
        mEvent.Invoke(mValue);
    }
    // Announces even an equal value.
    void SetValueAndForceNotify(T value) {
        mValue = std::move(value);
        mEvent.Invoke(mValue);
    }

    Subscription Subscribe(std::function<void(const T&)> onNext) override {
        if (!onNext) {
            return {};
        }
        onNext(mValue);
        return mEvent.Listen(std::move(onNext));
    }

private:
    T mValue{};
    Event<const T&> mEvent;
};

} // namespace Engine
