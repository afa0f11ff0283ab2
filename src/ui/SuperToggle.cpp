/*
 * Flips an on/off state and lets the toggle's group, if it has one, decide the outcome. A click or
 * submit goes through Toggle to Set, which checks the group's cap and whether another toggle is
 * still on, then refreshes the look and reports the final state. Enabling joins the group and
 * disabling leaves it.
 */
#include "ui/SuperToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "ui/SuperToggleGroup.h"

namespace Talvorin {

SuperToggle::SuperToggle(const SuperToggle& other)
    : Engine::Cloneable<SuperToggle, Engine::Button>(other), m_SuperGroup(other.m_SuperGroup), m_IsOn(other.m_IsOn) {}

SuperToggleGroup* SuperToggle::superGroup() const { return m_SuperGroup.Get(); }

void SuperToggle::SetSuperGroup(SuperToggleGroup* group) {
    m_SuperGroup = group;
    if (group != nullptr && gameObject().activeInHierarchy() && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
    }
    PlayEffect(true);
}

void SuperToggle::Set(bool value, bool sendCallback) {
    if (value == m_IsOn) {
        return;
    }
    // Stored before the group is asked, so its count includes this toggle; hence the - 1 below.
    // With a cap of 2 and two others on, the count is 3, 3 - 1 >= 2 holds and the turn-on is
    // refused.
    m_IsOn = value;
    SuperToggleGroup* group = m_SuperGroup.Get();
    if (group != nullptr && isActiveAndEnabled()) {
        bool refused = value && group->maxAllowedOn() >= 0 && group->ActiveToggleCount() - 1 >= group->maxAllowedOn();
        if (!value || refused) {
            if (group->AnyTogglesOn()) {
                m_IsOn = false;
            } else if (group->allowSwitchOff()) {
                m_IsOn = false;
            } else {
                // The last toggle on can't be switched off here, so it goes back on and the
                // callback reports true.
                m_IsOn = true;
                group->NotifyToggleOn(*this);
            }
        } else {
            m_IsOn = true;
            group->NotifyToggleOn(*this);
        }
    }
    PlayEffect(false);
    if (sendCallback) {
        onValueChanged.Invoke(m_IsOn);
    }
}

void SuperToggle::PlayEffect(bool) { RefreshState(); }

void SuperToggle::Toggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Set(!m_IsOn, true);
    // Runs after onValueChanged, and also when the group refused the change.
    onClick.Invoke();
    PlayEffect(false);
}

void SuperToggle::OnPointerClick(Engine::PointerEventData&) { Toggle(); }

void SuperToggle::OnSubmit() { Toggle(); }

void SuperToggle::OnEnable() {
    Engine::Button::OnEnable();
    if (SuperToggleGroup* group = m_SuperGroup.Get()) {
        bool isNew = !group->IsRegistered(*this);
        // Must come before NotifyToggleOn, which throws for a toggle that is not registered.
        group->RegisterToggle(*this);
        if (m_IsOn && isNew) {
            group->NotifyToggleOn(*this);
        }
    }
}

void SuperToggle::OnDisable() {
    if (SuperToggleGroup* group = m_SuperGroup.Get()) {
        group->UnregisterToggle(*this);
    }
}

void SuperToggle::Start() { PlayEffect(true); }

void SuperToggle::VisitReferences(Engine::ReferenceVisitor& visitor) {
    Engine::Button::VisitReferences(visitor);
    visitor.Visit(m_SuperGroup);
}

void SuperToggle::DoStateTransition(SelectionState state, bool instant) {
    SelectionState shown = SelectionState::Normal;
    if (!IsInteractable()) {
        shown = SelectionState::Disabled;
    } else if (state == SelectionState::Pressed) {
        shown = SelectionState::Pressed;
    } else if (m_IsOn) {
        // The highlighted look marks a toggle that is on; hovering over an off one shows Normal.
        shown = SelectionState::Highlighted;
    }
    Engine::Button::DoStateTransition(shown, instant);
}

} // namespace Talvorin
