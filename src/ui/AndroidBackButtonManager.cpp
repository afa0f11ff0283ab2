/*
 * Turns a press of "Cancel" into a click on the button that currently means back. Update tries its
 * cases in a fixed order: topmost dialog, header back button, the main menu's leave question, then
 * the overlay toggle; the first that applies ends the frame's work. Clicks go through
 * ExecuteButton, which raycasts at the button's position, so a covered button is not pressed.
 */
#include "ui/AndroidBackButtonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "ui/GameOverlay.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {
namespace {

// The handler interface is separate from Component, so each component is tested with a cast; the
// first match wins.
IAndroidBackButtonHandler* FindBackHandler(Engine::GameObject& dialog) {
    for (auto* component : dialog.GetComponentsInChildren<Engine::Component>(false)) {
        if (auto* handler = dynamic_cast<IAndroidBackButtonHandler*>(component))
            return handler;
    }
    return nullptr;
}

// The enlarged memories illustration lies over the back button and closes itself instead.
constexpr const char* kMemoryLarge = "memoryLarge";

} // namespace

AndroidBackButtonManager& AndroidBackButtonManager::EnsureCreated() {
    if (auto* existing = Engine::GameObject::FindObjectOfType<AndroidBackButtonManager>(true))
        return *existing;
    auto* object = Engine::GameObject::Create("@AndroidBackButtonManager");
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<AndroidBackButtonManager>();
}

Engine::GameObject* AndroidBackButtonManager::ExecuteButton(Engine::Button& button) {
    auto* events = Engine::EventSystem::current();
    if (!events)
        return nullptr;
    const auto position = button.transform().position();
    const auto hits = events->RaycastAll({position.x, position.y});
    if (hits.empty())
        return nullptr;
    Engine::GameObject* nearest = hits.front().gameObject;
    // When something else lies in front, nothing is clicked, yet that object is still returned so
    // the caller can tell what covers the button.
    if (nearest == &button.gameObject())
        Engine::EventSystem::ExecutePointerClick(*nearest);
    return nearest;
}

void AndroidBackButtonManager::Update() {
    // A blocked input switches the event system off: then the key does nothing.
    if (!Engine::Input::GetButtonDown("Cancel") || !Engine::EventSystem::current())
        return;

    // The last child counts as topmost: with three dialogs that is index 2. While a dialog is open
    // the key stops here, even if the dialog has no handler or button, so nothing behind it
    // reacts.
    if (auto* dialogs = UIHost::Get()->DialogParent(); dialogs && dialogs->childCount() > 0) {
        Engine::GameObject* topmost = dialogs->GetChild(dialogs->childCount() - 1);
        auto* handler = topmost ? FindBackHandler(*topmost) : nullptr;
        if (!handler)
            return;
        if (auto* button = handler->GetBackButton())
            ExecuteButton(*button);
        return;
    }

    auto* overlay = UIHost::GameOverlayUI();
    if (!overlay)
        return;
    const bool headerUsable = overlay->OverlayContents && overlay->OverlayContents->interactable &&
                              overlay->OverlayContents->gameObject().activeInHierarchy();
    if (headerUsable && overlay->BackBtn && overlay->BackBtn->IsInteractable()) {
        auto* hit = ExecuteButton(*overlay->BackBtn);
        // ExecuteButton left the covering illustration unpressed, so its own click event is raised
        // here.
        if (hit && hit->name() == kMemoryLarge) {
            if (auto* own = hit->GetComponent<Engine::Button>())
                own->onClick.Invoke();
        }
        return;
    }
    // Without a visible story header there is no overlay to toggle, and only the main menu reacts.
    if (!overlay->HeaderStory || !overlay->HeaderStory->gameObject().activeInHierarchy()) {
        if (Engine::SceneManager::ActiveSceneName() == kMainMenuScene)
            ShowLeaveConfirmation();
        return;
    }
    if (overlay->ToggleOverlayBtn)
        ExecuteButton(*overlay->ToggleOverlayBtn);
}

void AndroidBackButtonManager::ShowLeaveConfirmation() {
    ModalBuilder()
        .Description("app.leave", DataBase::Common)
        .GreenButton0(ButtonType::Default, "app.ok", "", DataBase::Common, true)
        .RedButton0("app.cancel", DataBase::Common, true)
        .ModalCallback([](ModalButton button) {
            if (button != ModalButton::GreenButton0)
                return;
            IUIHost& host = *UIHost::Get();
            // The pause handling has to come before Quit, which does not run it itself.
            host.OnApplicationPause(true);
            host.Quit();
        });
}

} // namespace Talvorin
