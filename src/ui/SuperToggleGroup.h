#pragma once
// A toggle group that may allow several toggles on and cap how many.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Talvorin {

class SuperToggle;

class SuperToggleGroup : public Engine::Cloneable<SuperToggleGroup> {
public:
    SuperToggleGroup() = default;
    // Members register themselves when enabled: a copy starts with none.
    SuperToggleGroup(const SuperToggleGroup& other);

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }
    bool allowMultipleOn() const { return m_AllowMultipleOn; }
    void SetAllowMultipleOn(bool on) { m_AllowMultipleOn = on; }
    // -1: no limit.
    int maxAllowedOn() const { return m_MaxAllowedOn; }
    void SetMaxAllowedOn(int max) { m_MaxAllowedOn = max; }

    void RegisterToggle(SuperToggle& toggle);
    void UnregisterToggle(SuperToggle& toggle);
    bool IsRegistered(const SuperToggle& toggle) const;
    // Raises std::invalid_argument for a toggle that is not a member.
    void NotifyToggleOn(SuperToggle& toggle);

    bool AnyTogglesOn() const;
    std::vector<SuperToggle*> ActiveToggles() const;
    std::vector<SuperToggle*> AllToggles() const;
    int ActiveToggleCount() const;
    bool AllowThisToggleOn() const;
    void SetAllTogglesOff();

private:
    bool m_AllowSwitchOff = false;
    bool m_AllowMultipleOn = false;
    int m_MaxAllowedOn = -1;
    std::vector<Engine::Ref<SuperToggle>> m_Toggles;
};

} // namespace Talvorin
