/*
 * Copies the dialog's name, text and alpha into the box's own widgets in LateUpdate, and makes the
 * box transparent and untouchable while the dialog is missing or inactive.
 */
#include "dailies/TarotSayBox.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "narrative/SayDialog.h"

namespace Talvorin {

void TarotSayBox::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(dialog, group, nameLabel, storyLabel, tapButton, continueMark);
}

void TarotSayBox::Awake() {
    if (tapButton) {
        tapButton->onClick.AddListener([this] {
            if (inputEnabled && dialog) {
                dialog->NextLine();
            }
        });
    }
    // Pushes the current flag to the button, so a SetInputEnabled call made before Awake is kept
    // and the default leaves the button off.
    SetInputEnabled(inputEnabled);
}

void TarotSayBox::SetInputEnabled(bool on) {
    inputEnabled = on;
    if (tapButton) {
        tapButton->SetInteractable(on);
    }
}

void TarotSayBox::LateUpdate() {
    const Tessel::SayDialog* say = dialog.Get();
    const bool shown = say && say->gameObject().activeSelf();
    if (group) {
        group->alpha = shown ? say->Alpha() : 0.0f;
        group->blocksRaycasts = shown && inputEnabled;
    }
    if (!shown) {
        return;
    }
    if (nameLabel) {
        nameLabel->SetText(say->NameText());
    }
    if (storyLabel) {
        storyLabel->SetText(say->StoryText());
    }
    if (continueMark) {
        const bool waiting = continuePulse && say->writer.IsWaitingForInput();
        continueMark->SetActive(waiting);
        // Falls back to zero when nothing waits, so the next wait starts its breath at full alpha.
        pulseTime = waiting ? pulseTime + Engine::Time::DeltaTime() : 0.0f;
        if (auto* mark = continueMark->GetComponent<Engine::CanvasGroup>()) {
            // The cosine runs from 1 to -1, so alpha swings between 1.0 and 0.2; one breath lasts
            // 2π/4, about 1.57 seconds.
            mark->alpha = 0.6f + 0.4f * std::cos(pulseTime * 4.0f);
        }
    }
}

} // namespace Talvorin
