#pragma once

#include "engine/core/Observable.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UIEvent.h"

namespace Jyr::Plugins {

class ReactiveEventExtensions {
public:
    // Raises the event with every value the observable produces; without an event the values
    // are dropped. Disposing the subscription stops the forwarding.
    template <class T, class... Args>
    static Engine::Subscription Subscribe(Engine::Observable<T>& observable, Engine::UIEvent<Args...>* event) {
        return observable.Subscribe([event](const T& value) {
            if (event != nullptr) {
                event->Invoke(value);
            }
        });
    }
};

} // namespace Jyr::Plugins
