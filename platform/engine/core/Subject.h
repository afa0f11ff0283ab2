/*
 * Passes each value given to OnNext to the listeners of one event and keeps no value itself, so
 * late subscribers get no replay.
 */
#pragma once
// An observable that code pushes values into.

#include "engine/core/Delegate.h"
#include "engine/core/Observable.h"

namespace Engine {

template <class T>
class Subject : public Observable<T> {
public:
    Subscription Subscribe(std::function<void(const T&)> onNext) override { return mEvent.Listen(std::move(onNext)); }
    void OnNext(const T& value) { mEvent.Invoke(value); }
    bool HasObservers() const { return !mEvent.Empty(); }

private:
    Event<const T&> mEvent;
};

} // namespace Engine
