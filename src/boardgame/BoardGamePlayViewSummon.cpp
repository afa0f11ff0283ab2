// The summon choice: the board darkens, the opponents that can be summoned stand out above it
// with the glowing summon button, and a tapped opponent is summoned once confirmed.

#include <array>
#include <string>

#include "boardgame/BoardGameEvents.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGameOptionsEvent.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGamePowerUp.h"
#include "boardgame/QVPlayerToken.h"
#include "core/localization/DataBase.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "runtime/Enum.h"
#include "runtime/Format.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {

namespace {

constexpr float kScrimFadeSeconds = 0.5f;

// The button showing the human's summon power-up (button i shows the i-th power-up).
Engine::Button* SummonButton(const BoardGamePlayer* human, const std::array<Engine::Ref<Engine::Button>, 3>& buttons) {
    if (!human) {
        return nullptr;
    }
    for (std::size_t i = 0; i < human->powerups.size() && i < buttons.size(); ++i) {
        const auto& powerUp = human->powerups[i];
        if (powerUp && powerUp->data && powerUp->data->type == BoardGamePowerUpType::SummonNPC) {
            return buttons[i].Get();
        }
    }
    return nullptr;
}

// A picture of `original` on the scrim, where the original stands; it takes no taps, so a tap
// there reaches the original underneath.
Engine::GameObject* CopyOnto(Engine::GameObject& scrim, const Engine::GameObject& original) {
    auto* copy = Engine::Instantiate(original, &scrim);
    if (!copy) {
        return nullptr;
    }
    copy->transform().SetPosition(original.transform().position());
    for (auto* graphic : copy->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    for (auto* button : copy->GetComponentsInChildren<Engine::Button>(true)) {
        button->onClick.RemoveAllListeners();
        button->SetInteractable(false);
    }
    return copy;
}

} // namespace

void BoardGamePlayView::SetupPlayerSelectCharacterOption(const BoardGameOptionsEvent& event) {
    ResetMapNodes();
    // The options live while the engine waits on the input, which the intro does not let go.
    const BoardGameOptionsEvent copy = event;
    auto open = Guard([this, copy] { SetupCharacterSelect(copy); });
    ModalBuilder()
        .Title("qv.game.pwrup.summon.title", DataBase::BoardGame)
        .Description("qv.game.pwrup.summon.desc", DataBase::BoardGame)
        .GreenButton0(ButtonType::Default, "app.ok")
        .ModalCallback([open](ModalButton) { open(); });
}

void BoardGamePlayView::SetupCharacterSelect(const BoardGameOptionsEvent& event) {
    ResetCharacterSelectUI();
    mChoosingCharacter = true;
    auto* scrim = characterSelectScrim.Get();
    if (scrim) {
        Engine::Tweens::Kill(scrim);
        scrim->alpha = 0.0f;
        scrim->gameObject().SetActive(true);
        scrim->gameObject().SetAsLastSibling();
    }
    for (const auto& option : *event.options) {
        if (option.optionType != BoardGameOptions::OptionType::SelectCharacter) {
            continue;
        }
        auto* token = GetPlayerToken(option.character);
        if (!token) {
            continue;
        }
        const BoardGameOptions* chosen = &option;
        token->EnableTap(true, Guard([this, chosen] { ConfirmCharacterSelect(chosen); }));
        if (scrim && token->mainToken) {
            CopyOnto(scrim->gameObject(), token->mainToken->gameObject());
        }
    }
    // The summon button stays live so the power-up can still be switched off.
    auto* summon = SummonButton(mGame->Human(), powerupButtons);
    for (auto& button : powerupButtons) {
        if (button && button.Get() != summon) {
            button->SetInteractable(false);
        }
    }
    if (scrim && summon) {
        if (auto* glowing = CopyOnto(scrim->gameObject(), summon->gameObject())) {
            if (auto* glow = glowing->FindChild("glow")) {
                glow->SetActive(true);
            }
        }
    }
    if (scrim) {
        Engine::DOFade(*scrim, 1.0f, kScrimFadeSeconds).SetId(kTweenId).SetTarget(scrim);
    }
}

void BoardGamePlayView::ConfirmCharacterSelect(const BoardGameOptions* option) {
    auto* loc = LocalizationManager::Instance();
    const std::string format =
        loc ? loc->GetText("qv.game.pwrup.summon.confirm", DataBase::BoardGame) : "qv.game.pwrup.summon.confirm";
    auto* manager = &mGame->manager;
    auto summon = Guard([this, manager, option] {
        if (!mChoosingCharacter) {
            return; // the choice was switched off meanwhile
        }
        if (auto* scrim = characterSelectScrim.Get()) {
            Engine::Tweens::Kill(scrim);
        }
        ResetCharacterSelectUI();
        manager->SetDecisionOption(option);
    });
    ModalBuilder()
        .DescriptionUnlocalized(Runtime::Format(format, Runtime::EnumToString(option->character)))
        .GreenButton0(ButtonType::Default, "app.ok")
        .RedButton0("app.cancel")
        .ModalCallback([summon](ModalButton pressed) {
            if (pressed == ModalButton::GreenButton0) {
                summon();
            }
        });
}

void BoardGamePlayView::ResetCharacterSelectUI(bool fade) {
    if (!mChoosingCharacter) {
        return;
    }
    mChoosingCharacter = false;
    for (auto& [character, token] : mTokens) {
        token->EnableTap(false, {});
    }
    for (auto& button : powerupButtons) {
        if (button) {
            button->SetInteractable(true);
        }
    }
    auto* scrim = characterSelectScrim.Get();
    if (!scrim) {
        return;
    }
    auto& object = scrim->gameObject();
    while (object.childCount() > 0) {
        Engine::Object::DestroyImmediate(object.children().back());
    }
    Engine::Tweens::Kill(scrim);
    if (!fade) {
        object.SetActive(false);
        return;
    }
    // It fades out from where it is, then hides (also when the fade is cut short).
    Engine::Ref<Engine::CanvasGroup> ref = scrim;
    auto hide = [ref] {
        if (ref) {
            ref->gameObject().SetActive(false);
        }
    };
    Engine::DOFade(*scrim, 0.0f, kScrimFadeSeconds).SetId(kTweenId).SetTarget(scrim).OnComplete(hide).OnKill(hide);
}

} // namespace Talvorin
