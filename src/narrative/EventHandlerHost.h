#pragma once
// Drives the input, application and frame handlers of the flowchart on its object: they
// listen while the object is enabled and get the frame's update, fixed steps and late update.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class EventHandler;
class Flowchart;

class EventHandlerHost : public Engine::Cloneable<EventHandlerHost> {
public:
    EventHandlerHost() = default;
    // The handlers belong to the flowchart's blocks; a copy owes nothing from here.
    EventHandlerHost(const EventHandlerHost& other) : Cloneable(other) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // Whether a handler of this kind needs the host (the start and message handlers do not).
    static bool Drives(const EventHandler& handler);

private:
    template <class Call>
    void ForEach(Call call);

    Engine::Ref<Flowchart> mFlowchart; // on this object; its blocks own the handlers
    std::vector<EventHandler*> mHandlers;
    double mUnstepped = 0; // scaled seconds not yet run as fixed steps
};

} // namespace Tessel
