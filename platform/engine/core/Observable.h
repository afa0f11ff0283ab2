#pragma once
// The reactive interface: something that produces values to subscribers until each
// subscription is disposed.

#include "engine/core/Subscription.h"

#include <functional>

namespace Engine {

template <class T>
class Observable {
public:
    virtual ~Observable() = default;
    virtual Subscription Subscribe(std::function<void(const T&)> onNext) = 0;
};

} // namespace Engine
