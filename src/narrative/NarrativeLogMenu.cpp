/*
 * Shows and hides the text log and fills it from NarrativeLog. ToggleNarrativeLogView flips
 * showLog at once, but the shared active flag changes only when the matching fade ends, or
 * directly if there is no group to fade. Opening activates the object, refreshes the text and
 * fades in; closing fades out and then runs onClosed or deactivates the object. Both directions
 * use one tween id, so a new toggle cancels the fade in progress.
 */
#include "narrative/NarrativeLogMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "narrative/NarrativeLog.h"

namespace Tessel {

namespace {

struct Shared {
    NarrativeLogMenu* instance = nullptr;
    bool narrativeLogActive = false;
};

Shared& Statics() {
    static Shared shared;
    static const Engine::ResetRegistration reset{"Tessel::NarrativeLogMenu", [] { shared = Shared{}; }};
    return shared;
}

// UTF-8 continuation bytes have the top bits 10: in "é" (C3 A9), A9 masks to 80 and matches, while
// the lead byte C3 masks to C0.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

NarrativeLogMenu* NarrativeLogMenu::Instance() { return Statics().instance; }
bool NarrativeLogMenu::IsLogActive() { return Statics().narrativeLogActive; }

// A negative limit means no limit. The prefix is not counted, so a cut result holds up to
// maxCharacters plus four characters.
std::string NarrativeLogMenu::ClippedHistory(const std::string& history, std::int32_t maxCharacters) {
    if (maxCharacters < 0)
        return history;
    // Counted in characters, so a cut never splits one.
    std::size_t start = history.size();
    std::int32_t characters = 0;
    while (start > 0 && characters < maxCharacters) {
        --start;
        while (start > 0 && IsContinuationByte(history[start]))
            --start;
        ++characters;
    }
    // "abcdef" with a limit of 4 stops at start 2 and gives "... cdef"; with a limit of 6 it
    // reaches 0 and comes back whole.
    if (start == 0)
        return history;
    return "... " + history.substr(start);
}

void NarrativeLogMenu::Awake() { Statics().instance = this; }

void NarrativeLogMenu::OnDestroy() {
    Engine::Tweens::Kill(kTweenId);
    Shared& s = Statics();
    // A later menu may have taken over the instance in its Awake; its shared state must then
    // survive this one's end.
    if (s.instance == this) {
        s.instance = nullptr;
        s.narrativeLogActive = false;
    }
}

void NarrativeLogMenu::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(narrativeLogView);
    visitor.Visit(narLogViewtextAdapter);
    visitor.Visit(narrativeLogMenuGroup);
    visitor.Visit(clickAudioSource);
}

void NarrativeLogMenu::RefreshText() {
    if (!narLogViewtextAdapter)
        return;
    narLogViewtextAdapter->SetText(
        ClippedHistory(NarrativeLog::Instance().GetPrettyHistory(previousLines), maxCharacters));
    if (narrativeLogView) {
        // The layout has to take in the new text before the scroll position is set, or it would be
        // placed against the old height.
        Engine::Canvas::ForceUpdateCanvases();
        narrativeLogView->SetVerticalNormalizedPosition(0);
    }
}

void NarrativeLogMenu::ToggleNarrativeLogView() {
    Engine::Tweens::Kill(kTweenId);
    if (clickAudioSource)
        clickAudioSource->Play();
    showLog = !showLog;
    // The fade callbacks run later, when the menu may be gone, so they hold a Ref and test it
    // instead of using a bare this.
    Engine::Ref<NarrativeLogMenu> self = this;
    if (showLog) {
        // Made transparent before activation, so the view does not flash at full strength ahead of
        // the fade.
        if (narrativeLogMenuGroup)
            narrativeLogMenuGroup->alpha = 0;
        gameObject().SetActive(true);
        RefreshText();
        if (!narrativeLogMenuGroup) {
            Statics().narrativeLogActive = true;
            return;
        }
        Engine::DOFade(*narrativeLogMenuGroup, 1.0f, kFadeDuration)
            .SetEase(Engine::Ease::OutQuint)
            .SetId(kTweenId)
            .OnComplete([self] {
                if (self)
                    Statics().narrativeLogActive = true;
            });
        return;
    }
    // Shared by the faded and the immediate close. A set onClosed replaces the deactivation, so
    // the object then stays active unless that callback changes it.
    const auto closed = [self] {
        if (!self)
            return;
        Statics().narrativeLogActive = false;
        if (self->onClosed)
            self->onClosed();
        else
            self->gameObject().SetActive(false);
    };
    if (!narrativeLogMenuGroup) {
        closed();
        return;
    }
    Engine::DOFade(*narrativeLogMenuGroup, 0.0f, kFadeDuration).SetId(kTweenId).OnComplete(closed);
}

} // namespace Tessel
