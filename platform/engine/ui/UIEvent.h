#pragma once
// The listener list of a widget (onClick, onValueChanged): listeners in order of
// adding, safe to change while invoking. A clone starts without listeners; a
// template builder adds them to each instance.

#include "engine/core/Delegate.h"

#include <functional>

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = typename Event<Args...>::Token;
    Token AddListener(Listener listener) { return mEvent.Subscribe(std::move(listener)); }
    void RemoveListener(Token token) { mEvent.Unsubscribe(token); }
    void RemoveAllListeners() { mEvent.Clear(); }
    void Invoke(Args... args) const { mEvent.Invoke(args...); }

private:
    Event<Args...> mEvent;
};

} // namespace Engine
