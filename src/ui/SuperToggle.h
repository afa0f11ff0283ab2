#pragma once
// A button that stays on or off. In a SuperToggleGroup several may be on at once, up to the
// group's cap; a refused turn-on ends off and still reports its (off) state.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace Talvorin {

class SuperToggleGroup;

class SuperToggle : public Engine::Cloneable<SuperToggle, Engine::Button> {
public:
    Engine::UIEvent<bool> onValueChanged;

    SuperToggle() = default;
    SuperToggle(const SuperToggle& other);

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    SuperToggleGroup* superGroup() const;
    void SetSuperGroup(SuperToggleGroup* group);
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);

    // A click or a submit flips it (then the button's click), when active and interactable.
    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnSubmit();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void Toggle();

    Engine::Ref<SuperToggleGroup> m_SuperGroup;
    bool m_IsOn = false;
};

} // namespace Talvorin
