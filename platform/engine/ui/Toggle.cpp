/*
 * Switches toggles on and off and keeps a group to one that is on. Clicks and setters meet in Set,
 * which stores the state, has the group turn the others off, updates the mark and then tells
 * listeners. The group turns members off through their own setters, so they pass through Set as
 * well.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

void Toggle::VisitReferences(ReferenceVisitor& visitor) {
    Selectable::VisitReferences(visitor);
    visitor.Visit(graphic, mGroup);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* g = mGroup.Get())
        g->RegisterToggle(*this);
    // Set returns early when nothing changes, so the mark is brought in line with the stored state
    // here.
    if (auto* mark = graphic.Get())
        mark->gameObject().SetActive(mIsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = mGroup.Get())
        old->UnregisterToggle(*this);
    mGroup = group;
    if (group) {
        // Registering comes before the notice; a toggle that arrives switched on turns the other
        // members off.
        group->RegisterToggle(*this);
        if (mIsOn)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == mIsOn)
        return;
    ToggleGroup* g = mGroup.Get();
    // The last one on in a group that does not allow switching off stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggles().size() <= 1)
        return;
    mIsOn = on;
    // The state is already stored here. If A is on and B is switched on, A's listeners hear false
    // before B's hear true.
    if (on && g)
        g->NotifyToggleOn(*this, notify);
    if (auto* mark = graphic.Get())
        mark->gameObject().SetActive(on);
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!mIsOn);
}

void ToggleGroup::VisitReferences(ReferenceVisitor& visitor) { visitor.Visit(mToggles); }

// Runs on every enable, so a toggle already listed must not be added twice.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (auto& t : mToggles)
        if (t.Get() == &toggle)
            return;
    mToggles.emplace_back(&toggle);
}

// Also sweeps out references whose toggle is gone.
void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    mToggles.erase(std::remove_if(mToggles.begin(), mToggles.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                   mToggles.end());
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : mToggles)
        if (t && t->isOn())
            on.push_back(t.Get());
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Iterates over a copy, because listeners called below may register or unregister toggles.
    for (const auto& t : std::vector<Ref<Toggle>>(mToggles)) {
        if (!t || t.Get() == &toggle || !t->isOn())
            continue;
        // Off without the switch-off guard: another one is on now.
        bool keep = allowSwitchOff;
        allowSwitchOff = true;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
        allowSwitchOff = keep;
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Without this the last toggle still on would refuse to go off in Set.
    allowSwitchOff = true;
    for (const auto& t : std::vector<Ref<Toggle>>(mToggles)) {
        if (!t)
            continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

} // namespace Engine
