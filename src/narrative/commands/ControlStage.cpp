/*
 * Applies one display operation to the set stage, or to the active one when none is set. The
 * result tells the base class whether a callback will call Continue later; when it is false,
 * OnEnter continues by itself.
 */
#include "narrative/commands/ControlStage.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"

namespace Tessel {

bool ControlStage::Run(bool fast) {
    Stage* on = stage ? stage : Stage::GetActiveStage();
    if (!on)
        return false;
    const float duration = fast ? 0 : (useDefaultSettings ? on->fadeDuration : fadeDuration);
    // With no duration there is nothing to wait for, so `done` stays empty and the caller
    // continues. In the fading cases it is one or the other, not both.
    const bool wait = !fast && waitUntilFinished && duration > 0;
    std::function<void()> done;
    if (wait)
        done = [this] { Continue(); };
    switch (display) {
    case StageDisplayType::None: return false;
    case StageDisplayType::Show: on->SetShown(true, duration, std::move(done)); return wait;
    case StageDisplayType::Hide: on->SetShown(false, duration, std::move(done)); return wait;
    case StageDisplayType::Swap:
        // A stage swapped with itself is only shown, not hidden first. The callback goes to the
        // incoming stage alone, so the command continues once.
        if (replacedStage && replacedStage != on)
            replacedStage->SetShown(false, duration, nullptr);
        on->SetShown(true, duration, std::move(done));
        return wait;
    case StageDisplayType::MoveToFront: {
        // One above the highest other stage, but not below kSortingOrder: if the others reach
        // kSortingOrder + 2, this one gets kSortingOrder + 3.
        int top = Stage::kSortingOrder;
        for (Stage* other : Stage::ActiveStages()) {
            if (other != on && other->portraitCanvas)
                top = std::max(top, other->portraitCanvas->sortingOrder + 1);
        }
        if (on->portraitCanvas)
            on->portraitCanvas->sortingOrder = top;
        return false;
    }
    case StageDisplayType::UndimAllPortraits:
        on->dimPortraits = false;
        on->DimNonSpeaking(nullptr);
        return false;
    case StageDisplayType::DimNonSpeakingPortraits:
        on->dimPortraits = true;
        on->DimNonSpeaking(SayDialog::SpeakingCharacter());
        return false;
    }
    return false;
}

} // namespace Tessel
