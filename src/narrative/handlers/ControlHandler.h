#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "narrative/EventHandler.h"

namespace Tessel {

// A handler that starts its block on an event of the UI control (a button, a toggle, an input
// field) of a named object. An object without that control logs an error when the handler
// starts listening, and the block never starts from it.
template <class Control, class... Args>
class ControlHandler : public EventHandler {
public:
    using ControlEvent = Engine::UIEvent<Args...> Control::*;

    ControlHandler(Kind kind, Engine::GameObject* object, std::string_view controlName, ControlEvent event)
        : EventHandler(kind), target(object), mControlName(controlName), mEvent(event) {}
    // Its control may outlive it.
    ~ControlHandler() override { Stop(); }

    Engine::Ref<Engine::GameObject> target;

    void OnEnable() override {
        Engine::GameObject* object = target.Get();
        Control* control = object ? object->GetComponent<Control>() : nullptr;
        if (!control) {
            if (object)
                Engine::Debug::LogError("object \"" + object->name() + "\" has no " + mControlName +
                                        "; its handler never starts block \"" + BlockName() + "\"");
            return;
        }
        mControl = control;
        mToken = (control->*mEvent).AddListener([this](Args... args) { Fired(args...); });
    }
    void OnDisable() override { Stop(); }

protected:
    virtual void Fired(Args...) { ExecuteBlock(); }

private:
    void Stop() {
        if (Control* control = mControl.Get())
            (control->*mEvent).RemoveListener(mToken);
        mControl = nullptr;
        mToken = 0;
    }

    std::string mControlName;
    ControlEvent mEvent;
    Engine::Ref<Control> mControl;
    std::uint64_t mToken = 0;
};

} // namespace Tessel
