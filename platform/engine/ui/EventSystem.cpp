/*
 * Routes each frame's pointer samples and typed keys to handler components on UI objects. The
 * input hook calls Process on the current system, which replays the samples through PointerDown,
 * PointerMove and PointerUp, then checks for a hold and feeds the focused object. PointerDown
 * fixes the targets of the whole press in mDown, mPress and mDrag, and the later steps work from
 * those and from the shared mData. Moves and releases count only between a down and its up.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

// Enabled systems in the order they were enabled; the last one is current, and disabling it hands
// the role back to the one before.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

ResetRegistration gReset{"Engine.EventSystem", [] { Systems().clear(); }};

// The hit object or its nearest ancestor with a handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
                return o;
    return nullptr;
}

// Calls the active handlers of this kind on this one object, not on its ancestors, and tells
// whether there were any. Callers that want bubbling run FindHandler first.
template <class Handler, class Call>
bool Execute(GameObject* object, Call call) {
    if (!object)
        return false;
    bool any = false;
    // Copied: a handler may add or destroy components.
    std::vector<Handler*> handlers;
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c.get()))
                handlers.push_back(h);
    for (Handler* h : handlers) {
        call(*h);
        any = true;
    }
    return any;
}

int gHook = FrameHooks::Add(
    FramePhase::Input,
    [] {
        // With no system the samples are still taken, so that one enabled later isn't handed old
        // input.
        if (EventSystem* system = EventSystem::current())
            system->Process();
        else
            Input::TakePointerSamples();
    },
    100);

} // namespace

EventSystem* EventSystem::current() {
    (void)gHook;
    auto& systems = Systems();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() {
    auto& systems = Systems();
    if (std::find(systems.begin(), systems.end(), this) == systems.end())
        systems.push_back(this);
}

void EventSystem::OnDisable() {
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    // A press in progress ends silently, with no up or end-drag event; moves and releases are then
    // ignored until the next down.
    mPressed = false;
    mPress = nullptr;
    mDrag = nullptr;
}

void EventSystem::OnDestroy() { OnDisable(); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const { return Canvas::RaycastAll(screen); }

bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(Input::mousePosition()).empty(); }

void EventSystem::Process() {
    auto samples = Input::TakePointerSamples();
    if (!isActiveAndEnabled())
        return;
    for (const auto& s : samples) {
        switch (s.phase) {
        case PointerSample::Phase::Down: PointerDown(s.position); break;
        case PointerSample::Phase::Move: PointerMove(s.position); break;
        case PointerSample::Phase::Up: PointerUp(s.position); break;
        }
    }
    // Runs after the samples, so a release that arrives in this frame is settled as a click before
    // the hold time is checked. It also runs in frames without samples, which a finger at rest
    // needs.
    Hold();
    // The focus is read again for each key below, because a handler may move or drop it: once it
    // is gone, the remaining keys go nowhere.
    if (GameObject* focus = focused()) {
        const std::string& typed = Input::inputString();
        if (!typed.empty())
            Execute<ITextInputHandler>(focus, [&](ITextInputHandler& h) { h.OnTextInput(typed.c_str()); });
        // A held key repeats in a text field (Backspace held deletes on).
        for (const auto* keys : {&Input::keysDown(), &Input::keysRepeated()})
            for (KeyCode key : *keys)
                if (GameObject* still = focused())
                    Execute<ITextInputHandler>(still, [&](ITextInputHandler& h) { h.OnKey(static_cast<int>(key)); });
    }
}

void EventSystem::PointerDown(Vector2 screen) {
    if (!isActiveAndEnabled())
        return;
    auto hits = RaycastAll(screen);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    mData = PointerEventData{};
    mData.position = mData.pressPosition = screen;
    mData.pointerCurrentRaycast = hit;
    mData.eligibleForClick = true;
    mData.pressTime = Time::UnscaledTime();
    mPressed = true;
    mHoldSent = false;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    mDown = down;
    // Each kind of handler is looked up separately and may sit on a different ancestor. The click
    // handler is preferred as the press target: pressing a label inside a button makes the button
    // mPress, even if the label itself handles the down.
    mPress = click ? click : down;
    mDrag = FindHandler<IDragHandler>(hit);
    mData.pointerPress = mPress.Get();
    mData.pointerDrag = mDrag.Get();
    // A press outside the focused field ends its edit. This comes before the down handlers run, so
    // one of them can still take the focus.
    if (focused() && focused() != FindHandler<ITextInputHandler>(hit))
        SetFocus(nullptr);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(mData); });
}

void EventSystem::PointerMove(Vector2 screen) {
    if (!isActiveAndEnabled() || !mPressed)
        return;
    mData.delta = screen - mData.position;
    mData.position = screen;
    GameObject* drag = mDrag.Get();
    // The distance is measured from the press position, not from the last sample, so slow movement
    // adds up: with a threshold of 10, a press at (100, 100) starts dragging at (106, 108). The
    // first OnDrag follows in the same call. Without a drag handler the press stays eligible for a
    // click however far it moves.
    if (!mData.dragging && drag && Vector2::Distance(screen, mData.pressPosition) >= dragThreshold) {
        mData.dragging = true;
        mData.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(mData); });
    }
    if (mData.dragging && drag)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(mData); });
}

void EventSystem::PointerUp(Vector2 screen) {
    if (!isActiveAndEnabled() || !mPressed)
        return;
    // Applies the final position, which may itself start a drag and so cancel the click. It has to
    // come before mPressed is cleared, or PointerMove would return at once.
    PointerMove(screen);
    mPressed = false;
    auto hits = RaycastAll(screen);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    GameObject* up = mDown.Get() ? mDown.Get() : mPress.Get();
    Execute<IPointerUpHandler>(FindHandler<IPointerUpHandler>(up), [&](IPointerUpHandler& h) { h.OnPointerUp(mData); });
    // Read after the up handlers have run: one that disables this system clears mPress, and then
    // no click follows. The click also needs the release to lead to the same click handler as the
    // press.
    GameObject* press = mPress.Get();
    if (press && mData.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(mData); });
    if (mData.dragging && mDrag.Get())
        Execute<IEndDragHandler>(mDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(mData); });
    mPress = nullptr;
    mDrag = nullptr;
    mDown = nullptr;
    mData.dragging = false;
}

void EventSystem::Hold() {
    if (!mPressed || mHoldSent || mData.dragging || !mPress.Get())
        return;
    if (Time::UnscaledTime() - mData.pressTime < holdTime)
        return;
    // Set before the handler lookup, so a press is tested once even if nothing handles holds. With
    // holdTime 0.5 and a press at 10.0, this is reached in the first frame at 10.5 or later. A
    // hold that was handled uses up the click.
    mHoldSent = true;
    GameObject* target = FindHandler<IPointerHoldHandler>(mPress.Get());
    if (Execute<IPointerHoldHandler>(target, [&](IPointerHoldHandler& h) { h.OnPointerHold(mData); }))
        mData.eligibleForClick = false;
}

GameObject* EventSystem::SimulateClick(Vector2 screen) {
    if (!isActiveAndEnabled())
        return nullptr;
    // Hit before the events are sent, since their handlers may close or move what was under the
    // point.
    auto hits = RaycastAll(screen);
    PointerDown(screen);
    PointerUp(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

GameObject* EventSystem::SimulateClick(std::string_view path) {
    GameObject* object = GameObject::Find(path);
    auto* rt = object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
    if (!rt) {
        Debug::LogWarning("SimulateClick: no active UI object at " + std::string(path));
        return nullptr;
    }
    return SimulateClick(rt->WorldRect().center());
}

bool EventSystem::ExecutePointerClick(GameObject& object) {
    // Uses fresh event data, so a real press in progress keeps its state.
    PointerEventData data;
    data.pointerPress = &object;
    return Execute<IPointerClickHandler>(&object, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::SetFocus(GameObject* object) {
    GameObject* old = mFocused.Get();
    if (old == object)
        return;
    // Changed before the old object is told, so its handler already sees the new focus, and asking
    // for that same focus again does nothing.
    mFocused = object;
    if (old)
        Execute<ITextInputHandler>(old, [](ITextInputHandler& h) { h.OnFocusLost(); });
}

} // namespace Engine
