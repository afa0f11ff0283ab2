/*
 * Keeps the list of member toggles and the rules on how many may be on. Toggles register
 * themselves and call NotifyToggleOn once they are on; in a single-choice group that switches the
 * others off through their own Set, which in turn asks this group.
 */
#include "ui/SuperToggleGroup.h"

#include "ui/SuperToggle.h"

#include <algorithm>
#include <stdexcept>

namespace Talvorin {

SuperToggleGroup::SuperToggleGroup(const SuperToggleGroup& other)
    : Engine::Cloneable<SuperToggleGroup>(other), m_AllowSwitchOff(other.m_AllowSwitchOff),
      m_AllowMultipleOn(other.m_AllowMultipleOn), m_MaxAllowedOn(other.m_MaxAllowedOn) {}

void SuperToggleGroup::RegisterToggle(SuperToggle& toggle) {
    if (!IsRegistered(toggle)) {
        m_Toggles.emplace_back(&toggle);
    }
}

void SuperToggleGroup::UnregisterToggle(SuperToggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(m_Toggles, [&](const Engine::Ref<SuperToggle>& t) { return !t || t.Get() == &toggle; });
}

bool SuperToggleGroup::IsRegistered(const SuperToggle& toggle) const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [&](const auto& t) { return t.Get() == &toggle; });
}

void SuperToggleGroup::NotifyToggleOn(SuperToggle& toggle) {
    if (!IsRegistered(toggle)) {
        throw std::invalid_argument("SuperToggle " + toggle.name() + " is not part of SuperToggleGroup " + name());
    }
    if (m_AllowMultipleOn) {
        return;
    }
    // The given toggle must already be on: the Set(false) of the others then finds AnyTogglesOn
    // true and leaves them off, where without switch-off allowed they would turn back on.
    // AllToggles returns a separate list, so a callback that registers or removes a toggle does
    // not disturb the loop.
    for (SuperToggle* other : AllToggles()) {
        if (other != &toggle) {
            other->Set(false, true);
        }
    }
}

bool SuperToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const auto& t) { return t && t->isOn(); });
}

std::vector<SuperToggle*> SuperToggleGroup::ActiveToggles() const {
    std::vector<SuperToggle*> out;
    for (const auto& t : m_Toggles) {
        if (t && t->isOn()) {
            out.push_back(t.Get());
        }
    }
    return out;
}

std::vector<SuperToggle*> SuperToggleGroup::AllToggles() const {
    std::vector<SuperToggle*> out;
    for (const auto& t : m_Toggles) {
        if (t) {
            out.push_back(t.Get());
        }
    }
    return out;
}

int SuperToggleGroup::ActiveToggleCount() const {
    return static_cast<int>(
        std::count_if(m_Toggles.begin(), m_Toggles.end(), [](const auto& t) { return t && t->isOn(); }));
}

bool SuperToggleGroup::AllowThisToggleOn() const {
    // Assumes the asking toggle is already counted, hence the - 1: a cap of 2 with 3 on tests 2 <
    // 2 and gives false.
    return m_MaxAllowedOn < 0 || ActiveToggleCount() - 1 < m_MaxAllowedOn;
}

void SuperToggleGroup::SetAllTogglesOff() {
    bool old = m_AllowSwitchOff;
    // Without this the last toggle still on would turn itself back on.
    m_AllowSwitchOff = true;
    for (SuperToggle* t : AllToggles()) {
        t->Set(false, true);
    }
    m_AllowSwitchOff = old;
}

} // namespace Talvorin
