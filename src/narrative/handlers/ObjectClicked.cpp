/*
 * Starts a block a set number of frames after a click. The wait runs as a coroutine on the block's
 * flowchart, so a handler without a block or flowchart ignores the click.
 */
#include "narrative/handlers/ObjectClicked.h"

#include "narrative/Block.h"
#include "narrative/Clickable2D.h"
#include "narrative/Flowchart.h"

namespace Tessel {

namespace {

Engine::Routine AfterFrames(ObjectClicked* handler, std::int32_t frames) {
    // With frames at 2 it suspends twice, then starts the block on the second resume.
    for (std::int32_t i = 0; i < frames; ++i)
        co_await Engine::NextFrame{};
    handler->ExecuteBlock();
}

} // namespace

ObjectClicked::ObjectClicked(Clickable2D* clickable, std::int32_t frames)
    : EventHandler(Kind::ObjectClicked), clickableObject(clickable), waitFrames(frames) {}

void ObjectClicked::OnEnable() {
    Clickable2D* clickable = clickableObject.Get();
    if (!clickable)
        return;
    mListening = clickable->objectClicked().Listen([this](Clickable2D&) {
        Flowchart* flowchart = ParentBlock() ? ParentBlock()->GetFlowchart() : nullptr;
        if (!flowchart)
            return;
        // Without a wait the block starts inside the click callback. Otherwise each click begins
        // its own wait, so two quick clicks lead to two ExecuteBlock calls.
        if (waitFrames <= 0)
            ExecuteBlock();
        else
            flowchart->StartRoutine(AfterFrames(this, waitFrames));
    });
}

void ObjectClicked::Stop() { mListening.Dispose(); }

} // namespace Tessel
