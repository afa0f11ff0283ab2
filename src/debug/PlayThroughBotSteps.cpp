/*
 * Drives the story's screens from code, by calling button, toggle and pointer handlers directly,
 * or by editing a flowchart's commands in place. No state is kept between calls: each step works
 * from the command, card or flowchart it is given, or searches the scene for the dialog.
 * FindReadingCard hands back a bare pointer for TapCard, which must be used only while that card
 * still exists.
 */
#include "debug/PlayThroughBotSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "narrative/Block.h"
#include "narrative/Clickable2D.h"
#include "narrative/Flowchart.h"
#include "narrative/View.h"
#include "narrative/commands/FadeToView.h"
#include "narrative/commands/SetInteractable.h"
#include "runtime/TextInfo.h"
#include "ui/NameDialog.h"

namespace Talvorin {

namespace {

// Only the object's name is lowered, so part must be lower case already: "title" is found in
// "TitleButton", but "Title" would never match.
bool NameHas(const Engine::GameObject& object, std::string_view part) {
    return Runtime::TextInfo::ToLower(object.name()).find(part) != std::string::npos;
}

} // namespace

bool PlayThroughBotSteps::PressTitleTarget(const Tessel::SetInteractable& command) {
    for (const Engine::Ref<Engine::GameObject>& ref : command.targetObjects) {
        Engine::GameObject* target = ref.Get();
        if (!target || !NameHas(*target, "title"))
            continue;
        Engine::Button* button = target->GetComponent<Engine::Button>();
        // The first match decides: later targets are not tried when it has no button.
        if (!button)
            return false;
        // The signal comes before the command runs: the button may not be interactable yet.
        button->onClick.Invoke();
        return true;
    }
    return false;
}

Tessel::Clickable2D* PlayThroughBotSteps::FindReadingCard(const Tessel::FadeToView& command) {
    if (!command.targetView || !NameHas(command.targetView->gameObject(), "reading"))
        return nullptr;
    for (Tessel::Clickable2D* card : command.targetView->gameObject().GetComponentsInChildren<Tessel::Clickable2D>()) {
        // A Clickable2D on the view's own object is passed over; the card must sit on another
        // object.
        if (&card->gameObject() != &command.targetView->gameObject())
            return card;
    }
    return nullptr;
}

void PlayThroughBotSteps::TapCard(Tessel::Clickable2D& card) {
    Engine::PointerEventData data;
    const Engine::Vector3 at = card.gameObject().transform().position();
    // Press and release share one point, so the click shows no drag.
    data.position = {at.x, at.y};
    data.pressPosition = data.position;
    data.pointerPress = &card.gameObject();
    data.eligibleForClick = true;
    card.OnPointerClick(data);
}

bool PlayThroughBotSteps::AnswerNameDialog() {
    NameDialog* dialog = Engine::GameObject::FindObjectOfType<NameDialog>();
    if (!dialog || !dialog->NameInput || !dialog->ConfirmBtn)
        return false;
    dialog->NameInput->SetText(kBotName);
    const auto pronouns = static_cast<PronounSet>(Engine::Random::Range(1, 4));
    // Any drawn value other than SheHer or HeHim selects the They toggle.
    Engine::Toggle* toggle = pronouns == PronounSet::SheHer  ? dialog->ShePronounToggle.Get()
                             : pronouns == PronounSet::HeHim ? dialog->HePronounToggle.Get()
                                                             : dialog->TheyPronounToggle.Get();
    // As a tap would: the dialog hears the choice (setting the group quietly would not tell it).
    dialog->SetPronounToggleGroup(PronounSet::None);
    if (toggle)
        toggle->SetIsOn(true);
    // Runs once the name and pronouns are in and before the press, so validation sees the final
    // input.
    dialog->ValidateData();
    dialog->ConfirmBtn->Press();
    return true;
}

std::size_t PlayThroughBotSteps::DisableCommandTypes(Tessel::Flowchart& flowchart,
                                                     const std::vector<std::string>& types) {
    std::size_t disabled = 0;
    for (const auto& block : flowchart.Blocks()) {
        for (const auto& command : block->CommandList()) {
            for (const std::string& type : types) {
                // The Enabled test counts a command once even if its type is listed twice: three
                // "Say" commands with "Say" given twice answer 3, not 6.
                if (command->Enabled() && command->TypeName() == type) {
                    command->SetEnabled(false);
                    ++disabled;
                }
            }
        }
    }
    return disabled;
}

} // namespace Talvorin
