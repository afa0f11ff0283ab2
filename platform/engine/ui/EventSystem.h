#pragma once
// Turns pointer samples into pointer events on UI objects: down, up, click, drag
// (past a threshold), hold. One current system; a disabled one delivers nothing and
// drops the samples of its frames. Hit tests list raycast targets nearest first.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

#include <string_view>
#include <vector>

namespace Engine {

class EventSystem : public Cloneable<EventSystem> {
public:
    float dragThreshold = 10; // canvas units (reference pixels)
    float holdTime = 0.5f;    // seconds of unscaled time

    EventSystem() = default;
    // A copy takes the settings, never a press in progress or the focus.
    EventSystem(const EventSystem& other)
        : Cloneable<EventSystem>(other), dragThreshold(other.dragThreshold), holdTime(other.holdTime) {}

    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

    // Consumes this frame's samples from Input; the input phase runs it.
    void Process();
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);

    // Down and up at a point: what the nearest target under it would get from a tap.
    // Returns the object hit, or none.
    GameObject* SimulateClick(Vector2 screen);
    // A tap at the centre of the active object at this path ("Canvas/Dialog/Ok").
    GameObject* SimulateClick(std::string_view path);
    // Delivers a click straight to the object's click handler (no hit test).
    static bool ExecutePointerClick(GameObject& object);

    // Whether the pointer's last position is over any raycast target.
    bool IsPointerOverGameObject() const;

    // The focused object gets typed text and keys (input fields); selecting none
    // ends an edit in progress.
    GameObject* focused() const { return mFocused.Get(); }
    void SetFocus(GameObject* object);
    GameObject* currentSelectedGameObject() const { return focused(); }
    void SetSelectedGameObject(GameObject* object) { SetFocus(object); }

private:
    void Hold();
    PointerEventData mData;
    bool mPressed = false;
    bool mHoldSent = false;
    Ref<GameObject> mPress, mDrag, mDown, mFocused;
};

} // namespace Engine
