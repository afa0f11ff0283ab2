#include "narrative/EventHandlerHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "narrative/Flowchart.h"

namespace Tessel {

namespace {

// A frame's delta is a float of the step: within this of a whole step counts as one.
constexpr double kStepSlack = 1e-6;

} // namespace

bool EventHandlerHost::Drives(const EventHandler& handler) {
    using Kind = EventHandler::Kind;
    const Kind kind = handler.GetKind();
    return kind != Kind::GameStarted && kind != Kind::FlowchartEnabled && kind != Kind::MessageReceived;
}

template <class Call>
void EventHandlerHost::ForEach(Call call) {
    // The handlers die with the flowchart's blocks.
    if (!mFlowchart.Get())
        return;
    // By index: a block started here may switch the object off, which empties the list.
    for (std::size_t i = 0; i < mHandlers.size(); ++i)
        call(*mHandlers[i]);
}

void EventHandlerHost::OnEnable() {
    mUnstepped = 0;
    mHandlers.clear();
    mFlowchart = gameObject().GetComponent<Flowchart>();
    if (const Flowchart* flowchart = mFlowchart.Get()) {
        for (const auto& block : flowchart->Blocks()) {
            if (EventHandler* handler = block->Handler(); handler && Drives(*handler))
                mHandlers.push_back(handler);
        }
    }
    ForEach([](EventHandler& handler) { handler.OnEnable(); });
}

void EventHandlerHost::OnDisable() {
    ForEach([](EventHandler& handler) { handler.OnDisable(); });
    mHandlers.clear();
}

void EventHandlerHost::Update() {
    ForEach([](EventHandler& handler) { handler.Update(); });
    mUnstepped += Engine::Time::DeltaTime();
    while (mUnstepped + kStepSlack >= Engine::Time::FixedStep && isActiveAndEnabled()) {
        mUnstepped -= Engine::Time::FixedStep;
        ForEach([](EventHandler& handler) { handler.FixedUpdate(); });
    }
    if (mUnstepped < 0)
        mUnstepped = 0;
}

void EventHandlerHost::LateUpdate() {
    ForEach([](EventHandler& handler) { handler.LateUpdate(); });
}

} // namespace Tessel
