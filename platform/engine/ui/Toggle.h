#pragma once
// An on/off selectable; the graphic (a check mark) shows while on. In a group, at
// most one member is on, and switching all off needs the group's allowSwitchOff.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return mIsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return mGroup.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visitor) override;

private:
    void Set(bool on, bool notify);
    bool mIsOn = false;
    Ref<ToggleGroup> mGroup;
};

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;
    // Members register themselves when enabled: a copy starts with none.
    ToggleGroup(const ToggleGroup& other) : Cloneable<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the others off when `toggle` turns on.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void VisitReferences(ReferenceVisitor& visitor) override;

private:
    std::vector<Ref<Toggle>> mToggles;
};

} // namespace Engine
