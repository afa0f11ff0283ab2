/*
 * Runs a list of entries that open and close. Entries are added to items, Setup places them, sets
 * their first state and listens to their toggles, and one frame later the list begins to react;
 * Reset undoes this for the next use. A toggle change reaches OnEntryToggled, which scrolls to the
 * header, fades the body in and animates its height. Each listener remembers its entry by index,
 * so entries must not be removed or reordered between Setup and Reset.
 */
#include "ui/Accordion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/Logger.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"
#include "ui/ScrollRectHelpers.h"
#include "ui/SuperToggle.h"
#include "ui/SuperToggleGroup.h"

namespace Talvorin {

namespace {
// Setting the scale to 1 keeps an entry that comes from a scaled parent at the list's own size.
void MoveUnder(Engine::GameObject& object, Engine::GameObject& parent) {
    object.SetParent(&parent, false);
    object.transform().SetLocalScale({1, 1, 1});
}
} // namespace

// Copies only settings and references. The items, flags, callback and scroll tween start fresh, so
// a copy runs Initialize and Setup for itself.
Accordion::Accordion(const Accordion& other)
    : Engine::Cloneable<Accordion>(other), animationTime(other.animationTime), contentGroup(other.contentGroup),
      toggleGroup(other.toggleGroup), contentSizeFitter(other.contentSizeFitter), scrollRect(other.scrollRect) {}

void Accordion::Awake() { Initialize(); }

// The tween's callback uses this object, so it must not run on after the object is gone.
void Accordion::OnDestroy() { mScrollTween.Kill(); }

void Accordion::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(contentGroup, toggleGroup, contentSizeFitter, scrollRect);
}

// Runs once, from Awake or from Setup, whichever comes first. References that are already set are
// kept; only empty ones are searched for.
void Accordion::Initialize() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    if (!contentGroup) {
        contentGroup = GetComponent<Engine::VerticalLayoutGroup>();
    }
    if (!toggleGroup) {
        toggleGroup = GetComponent<SuperToggleGroup>();
    }
    if (!contentSizeFitter) {
        contentSizeFitter = GetComponent<Engine::ContentSizeFitter>();
    }
    if (!scrollRect) {
        // The search starts at the parent, so a scroll view on this same object is not considered.
        if (Engine::GameObject* parent = gameObject().parent()) {
            scrollRect = parent->GetComponentInParent<Engine::ScrollRect>(true);
        }
    }
    if (contentSizeFitter) {
        contentSizeFitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::Unconstrained);
        contentSizeFitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    if (contentGroup) {
        // The group gives children their preferred heights and the fitter sizes the content to
        // match, so a body that changes height moves the entries below it. Forced height expansion
        // is off, or spare room would stretch closed bodies.
        contentGroup->childControlWidth = true;
        contentGroup->childControlHeight = true;
        contentGroup->childForceExpandWidth = true;
        contentGroup->childForceExpandHeight = false;
        contentGroup->SetDirty();
    }
}

void Accordion::ForEachEntry(const std::function<void(AccordionEntry&)>& callback) {
    for (auto& entry : items) {
        callback(entry);
    }
}

// A listener id of 0 means none is attached. The id is cleared even when the header is gone, so
// calling this twice does no harm.
void Accordion::Unlisten(AccordionEntry& entry) {
    if (entry.toggleListener != 0 && entry.header && entry.header->GetToggle()) {
        entry.header->GetToggle()->onValueChanged.RemoveListener(entry.toggleListener);
    }
    entry.toggleListener = 0;
}

void Accordion::Setup(std::function<void()> finishedSetupCB, bool disableHeaderToggle) {
    if (mSetupCalled) {
        Logger::LogError("Accordion is already setup!!!");
    }
    mSetupCalled = true;
    onSetupDone = std::move(finishedSetupCB);
    Initialize();
    Engine::GameObject& content = gameObject();
    for (std::size_t i = 0; i < items.size(); ++i) {
        AccordionEntry& entry = items[i];
        // A padding entry only needs its place in the list; it has nothing to open or listen to.
        if (entry.padding) {
            MoveUnder(entry.padding->gameObject(), content);
            continue;
        }
        if (!entry.header || !entry.item) {
            continue;
        }
        SuperToggle* toggle = entry.header->GetToggle();
        if (toggle != nullptr && toggleGroup) {
            toggle->SetSuperGroup(toggleGroup.Get());
        }
        if (entry.header->GetBody() != nullptr) {
            MoveUnder(entry.header->GetBody()->gameObject(), content);
        }
        MoveUnder(entry.item->gameObject(), content);
        // This happens before the listener is attached, so opening an entry here does not start
        // the scroll and fade of a user's tap.
        if (toggle != nullptr && entry.isOpen) {
            toggle->Set(true, true);
        }
        // Read back from the toggle rather than from isOpen, so a toggle that was already on
        // counts as open. An entry without a toggle starts closed.
        bool open = toggle != nullptr && toggle->isOn();
        // The height is stored before the collapse can change it, and the zero duration sets the
        // first state without animation.
        entry.item->layoutHeight = entry.item->GetPreferredHeight();
        entry.item->Collapse(!open, 0.0f);
        if (entry.onToggle) {
            entry.onToggle(open);
        }
        if (toggle != nullptr) {
            toggle->SetInteractable(!disableHeaderToggle);
            // Any earlier listener is dropped before a new one is added, so one change cannot be
            // handled twice.
            Unlisten(entry);
            if (!disableHeaderToggle) {
                entry.toggleListener =
                    toggle->onValueChanged.AddListener([this, i](bool on) { OnEntryToggled(i, on); });
            }
        }
    }
    // The routine needs an active object. Without it isSetup stays false, and OnEntryToggled
    // ignores changes.
    if (gameObject().activeInHierarchy()) {
        StartRoutine(FinishSetup());
    }
}

// Waits one frame before isSetup turns true, so toggle changes made while the list is being built
// are not animated.
Engine::Routine Accordion::FinishSetup() {
    co_await Engine::NextFrame{};
    isSetup = true;
    // The callback is moved out and the field cleared before the call, so a callback that sets the
    // list up again can store a new one without losing it.
    if (auto done = std::move(onSetupDone)) {
        onSetupDone = nullptr;
        done();
    }
}

void Accordion::OnEntryToggled(std::size_t index, bool on) {
    if (!isSetup || index >= items.size()) {
        return;
    }
    AccordionEntry& entry = items[index];
    if (!entry.item) {
        return;
    }
    // Only opening scrolls and fades. The scroll target is worked out before Collapse below starts
    // to change the heights.
    if (on) {
        if (entry.header) {
            AnimateToTop(*entry.header, animationTime);
        }
        if (Engine::CanvasGroup* group = entry.item->GetCanvasGroup()) {
            group->alpha = 0.0f;
            Engine::DOFade(*group, 1.0f, animationTime);
        }
    }
    entry.item->Collapse(!on, animationTime);
    if (entry.onToggle) {
        entry.onToggle(on);
    }
}

void Accordion::Reset(bool detachItems) {
    if (toggleGroup) {
        for (SuperToggle* toggle : toggleGroup->AllToggles()) {
            toggle->SetEnabled(false);
        }
    }
    for (auto& entry : items) {
        // Must come before the header is cleared, because the toggle is reached through it.
        Unlisten(entry);
        entry.onToggle = nullptr;
        entry.header = nullptr;
        if (entry.item) {
            entry.item->ResetHeightListeners();
        }
        entry.item = nullptr;
    }
    items.clear();
    if (detachItems) {
        // The list of children is taken before the loop, since each detach changes the parent's
        // children. Detached objects are not destroyed here.
        auto children = gameObject().children();
        for (Engine::GameObject* child : children) {
            child->SetParent(nullptr, true);
        }
    }
    // isInitialized stays true, so the references found the first time serve the next Setup as
    // well.
    isSetup = false;
    mSetupCalled = false;
}

// Without a viewport the scroll view's own rectangle is used; with no scroll view the height is 0.
float Accordion::ViewportHeight() const {
    if (!scrollRect) {
        return 0.0f;
    }
    const Engine::RectTransform* view = scrollRect->viewport
                                            ? scrollRect->viewport.Get()
                                            : scrollRect->gameObject().GetComponent<Engine::RectTransform>();
    return view ? view->rect().height : 0.0f;
}

// With 900 of content in a viewport of 600 there are 300 to scroll: a distance of 150 gives 0.5,
// and 300 or more gives 0, the bottom.
float Accordion::GetScrollPositionFromDist(float distFromTop, float viewPortHeight, float contentSize) {
    return 1.0f - Engine::Mathf::InverseLerp(0.0f, contentSize - viewPortHeight, distFromTop);
}

void Accordion::AnimateToTop(const AccordionItemHeader& header, float time) {
    if (!scrollRect || !scrollRect->content || header.GetBody() == nullptr) {
        return;
    }
    scrollRect->StopMovement();
    const Engine::RectTransform& body = *header.GetBody();
    // Positions go negative down the list, so the header's top edge is taken and its sign turned:
    // a top at -400 is a distance of 400.
    float d =
        -ScrollRectHelpers::AdjustPositionToPivot(body.anchoredPosition(), body.sizeDelta(), body.pivot(), {0, 1}).y;
    // The current heights of the bodies and paddings above come off the distance. For a header at
    // 700 below one open body of 300 the target is 400, where it ends up once that body closes.
    for (const auto& entry : items) {
        if (entry.header.Get() == &header) {
            break;
        }
        if (entry.padding) {
            d -= entry.padding->preferredHeight();
        } else if (entry.item && entry.item->RectTransform() != nullptr) {
            d -= entry.item->RectTransform()->rect().height;
        }
    }
    Engine::RectTransform& content = *scrollRect->content;
    if (std::abs(d - content.anchoredPosition().y) < 1.0f) {
        return;
    }
    Engine::ScrollRect* scroll = scrollRect.Get();
    auto apply = [this, scroll](float dist) {
        if (!scroll->content) {
            return;
        }
        // The content height is read on every step, because bodies are still growing or shrinking
        // while the scroll runs.
        float contentHeight = scroll->content->rect().height;
        scroll->SetVerticalNormalizedPosition(GetScrollPositionFromDist(dist, ViewportHeight(), contentHeight));
    };
    // A scroll still running from an earlier tap would pull against the new one.
    mScrollTween.Kill();
    if (Engine::Mathf::Approximately(time, 0.0f)) {
        apply(d);
        return;
    }
    mScrollTween = Engine::Tweens::Virtual(content.anchoredPosition().y, d, time, apply).SetTarget(this);
}

// Takes a normalized position, where 1 is the top and 0 the bottom.
void Accordion::ResetScroll(float pos) {
    if (scrollRect) {
        scrollRect->SetVerticalNormalizedPosition(pos);
    }
}

float Accordion::SpacingV() const { return contentGroup ? contentGroup->spacing : 0.0f; }

} // namespace Talvorin
