/*
 * Callers take a token to block input and give the same token back to release it, so independent
 * blocks can overlap. PushEnable turns input on despite outstanding tokens, and PopEnable restores
 * the state they call for.
 */
#pragma once
// Token-counted block of all screen input: the event system is off while any token is out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"

#include <climits>
#include <set>

namespace Engine {
class EventSystem;
}

namespace Talvorin {

class InputBlocker : public Engine::Cloneable<InputBlocker> {
public:
    static InputBlocker* Instance();

    // Optional: when unset, the engine's current event system is used.
    Engine::Ref<Engine::EventSystem> eventSystem;

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override { visitor.Visit(eventSystem); }

    int RequestBlockInput();
    void RequestUnblockInput(int token);
    bool AnyBlockRequests() const { return !tokenSet.empty(); }
    void PushEnable();
    void PopEnable();

    int TokenCounter() const { return tokenCounter; }
    // Sets the number the next request returns; tokens already out are untouched.
    void SetTokenCounter(int value) { tokenCounter = value; }

private:
    bool DispatcherOn() const;
    void SetDispatcher(bool on);

    int tokenCounter = 0;
    std::set<int> tokenSet;
};

} // namespace Talvorin
