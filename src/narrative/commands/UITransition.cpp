/*
 * Ends a tale by going to the main menu, with a detour for the crossover tale. OnEnter asks the
 * story services about the active scene; for the crossover, ShowOffer opens a dialog and the
 * command stays executing until the dialog's callback continues it. The menu, the link opener and
 * the crossover test are optional hooks in StoryServices, and an unset one is skipped.
 */
#include "narrative/commands/UITransition.h"

#include "core/app/ApplicationManager.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Sprite.h"
#include "narrative/Flowchart.h"
#include "narrative/StoryServices.h"
#include "narrative/commands/OpenURL.h"
#include "ui/ModalBuilder.h"

namespace Tessel {

namespace {

void GotoMainMenu() {
    if (const auto& menu = StoryServices::Get().gotoMainMenu)
        menu();
}

std::shared_ptr<Engine::Sprite> OfferPicture() {
    const auto* manager = Talvorin::ApplicationManager::Instance();
    if (!manager || !manager->AppData())
        return nullptr;
    return manager->AppData()->crossPromoTaleSprite.GetInstance();
}

void OpenLink() {
    const auto* localization = Talvorin::LocalizationManager::Instance();
    bool found = false;
    const std::string link = localization ? localization->GetTextExt(UITransition::kLinkKey, found) : std::string();
    // found starts out false, so a missing localization manager ends here too, as does a link that
    // IsOpenable rejects.
    if (!found || !OpenURL::IsOpenable(link)) {
        Engine::Debug::LogError("The crossover tale's link is missing or not a web address");
        return;
    }
    if (const auto& open = StoryServices::Get().openUrl)
        open(link);
}

} // namespace

void UITransition::OnEnter() {
    const auto& isCrossover = StoryServices::Get().isCrossoverTale;
    if (isCrossover && isCrossover(Engine::SceneManager::ActiveSceneName())) {
        // No Continue here: the flowchart waits on this command until a button is pressed or the
        // dialog fails to open.
        ShowOffer();
        return;
    }
    GotoMainMenu();
    Continue();
}

void UITransition::ShowOffer() {
    using Talvorin::ModalButton;
    Talvorin::ModalBuilder builder;
    builder.Title(kTitleKey).Description(kDescriptionKey);
    if (auto picture = OfferPicture())
        builder.DisplayImage(std::move(picture), false);
    // The command lives as long as its flowchart; a press after the scene went touches neither.
    Engine::Ref<Flowchart> flowchart(GetFlowchart());
    builder.GreenButton0(Talvorin::ButtonType::Default, kButtonKey)
        .RedButton0(kCancelKey)
        .ModalCallback([this, flowchart](ModalButton pressed) {
            if (pressed != ModalButton::GreenButton0 && pressed != ModalButton::RedButton0)
                return; // closed without a press
            if (pressed == ModalButton::GreenButton0)
                OpenLink();
            // The order of the tests matters: IsExecuting reads this command, so it may run only
            // once the Ref shows that the flowchart still exists.
            if (flowchart && IsExecuting())
                Continue();
            // Outside the check above, so a press opens the menu even when the flowchart has gone
            // or the command was stopped.
            GotoMainMenu();
        });
    if (!builder.Dialog()) { // no dialog layer: leave as any other tale does
        GotoMainMenu();
        Continue();
    }
}

} // namespace Tessel
