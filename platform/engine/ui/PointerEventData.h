#pragma once
// One pointer's press as the event system tracks it, and the handler interfaces a
// component implements to receive pointer events (found on the hit object or its
// nearest ancestor that has one).

#include "engine/core/Vector2.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    GameObject* pointerPress = nullptr; // the object the click goes to
    GameObject* pointerDrag = nullptr;
    GameObject* pointerCurrentRaycast = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    float pressTime = 0;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// A press held still for EventSystem::holdTime seconds.
struct IPointerHoldHandler {
    virtual ~IPointerHoldHandler() = default;
    virtual void OnPointerHold(PointerEventData& data) = 0;
};
// Text typed while this object has the focus (input fields).
struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    virtual void OnKey(int key) = 0;
    virtual void OnFocusLost() = 0;
};

} // namespace Engine
