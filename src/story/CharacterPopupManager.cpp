/*
 * Opens and closes the character popup over a tapped route button. It puts a full-size tap catcher
 * under the dialog parent, places a copy of the route button above it, and takes the popup from
 * that copy. The two static references stand for the one popup that can be open; RunCharacterPopup
 * clears them before building anew, and CleanupCharacterPopup destroys both objects.
 */
#include "story/CharacterPopupManager.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logger.h"
#include "story/CharacterPopup.h"
#include "story/CharacterRouteButton.h"
#include "story/UICharacterPopupSetup.h"
#include "ui/GraphicHitbox.h"
#include "ui/TooltipManager.h"
#include "ui/UIHost.h"

namespace Talvorin {

Engine::Ref<Engine::Button> CharacterPopupManager::tapperButton;
Engine::Ref<Engine::RectTransform> CharacterPopupManager::rtClone;

namespace {

// A reset only forgets the references; it does not destroy the objects, unlike
// CleanupCharacterPopup.
const Engine::ResetRegistration kReset{"Talvorin.CharacterPopupManager", [] {
                                           CharacterPopupManager::tapperButton = nullptr;
                                           CharacterPopupManager::rtClone = nullptr;
                                       }};

} // namespace

CharacterPopup* CharacterPopupManager::RunCharacterPopup(Characters c, CharacterRouteButton& btn,
                                                         const Engine::GameObject* overlay,
                                                         std::function<void(CharacterPopup*)> onDismiss) {
    CleanupCharacterPopup();
    Engine::GameObject* dialogs = UIHost::Get()->DialogParent();
    if (!dialogs)
        return nullptr;
    Engine::GameObject* tapper = overlay ? Engine::Instantiate(*overlay, dialogs) : nullptr;
    // Without an overlay to copy, a plain filled object with a Button catches the taps instead.
    if (!tapper) {
        tapper = UITemplateKit::Fill("CharacterPopupTapper", dialogs);
        tapper->AddComponent<Engine::Button>();
    }
    tapper->SetActive(true);
    tapperButton = tapper->GetComponent<Engine::Button>();
    // Made after the catcher under the same parent, so it is drawn and hit above it.
    rtClone = CloneCharacterRouteButton(&btn.gameObject(), *dialogs);
    CharacterPopup* popup = nullptr;
    if (rtClone) {
        Engine::GameObject& clone = rtClone->gameObject();
        if (auto* positions = clone.GetComponent<UICharacterPopupSetup>())
            popup = positions->Setup(c);
        // The copy is only there to be seen and to carry the popup, so the components that make it
        // act as a route button are destroyed and its hitbox is switched off. This happens after
        // Setup, while btn itself is untouched.
        for (const char* typeName : {"CharacterRouteButton", "ButtonEventEmitter"}) {
            for (Engine::Component* component : TooltipManager::GetComponentsWithName(clone.transform(), typeName))
                Engine::Object::Destroy(component);
        }
        if (auto* hitbox = clone.GetComponent<GraphicHitbox>())
            hitbox->SetEnabled(false);
    }
    // Cleaning up here matters because the catcher already exists by now and would otherwise stay
    // over the dialogs with no popup to dismiss.
    if (!popup) {
        Logger::LogError("No popup position for " + std::string(Runtime::EnumToString(c)));
        CleanupCharacterPopup();
        return nullptr;
    }
    if (tapperButton) {
        // A tap closes nothing by itself. It passes the popup to onDismiss, and the caller decides
        // when to call CleanupCharacterPopup.
        tapperButton->onClick.AddListener([onDismiss, popup = Engine::Ref<CharacterPopup>(popup)] {
            if (onDismiss)
                onDismiss(popup.Get());
        });
    }
    return popup;
}

Engine::RectTransform* CharacterPopupManager::CloneCharacterRouteButton(const Engine::GameObject* routeButton,
                                                                        Engine::GameObject& parent) {
    if (!routeButton)
        return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(*routeButton);
    // The copy is moved first and its layout values are then written again from the source, so
    // that it ends up with the source's anchors, size and local position under the new parent.
    copy->SetParent(&parent, false);
    auto* source = routeButton->GetComponent<Engine::RectTransform>();
    auto* target = copy->GetComponent<Engine::RectTransform>();
    if (source && target) {
        target->SetAnchors(source->anchorMin(), source->anchorMax());
        target->SetAnchoredPosition(source->anchoredPosition());
        target->SetSizeDelta(source->sizeDelta());
        copy->transform().SetLocalPosition(routeButton->transform().localPosition());
        TooltipManager::Resolve(*source, *target);
    }
    return target;
}

// Can be called at any time, also twice in a row: each reference is tested before use and set to
// null afterwards, so a repeat finds nothing to destroy.
void CharacterPopupManager::CleanupCharacterPopup() {
    if (tapperButton) {
        tapperButton->onClick.RemoveAllListeners();
        Engine::Object::Destroy(&tapperButton->gameObject());
    }
    tapperButton = nullptr;
    if (rtClone)
        Engine::Object::Destroy(&rtClone->gameObject());
    rtClone = nullptr;
}

} // namespace Talvorin
