/*
 * Plays a list of edits and button presses into the debug menu, one for each step, once the main
 * menu watch begins to call. Arm stores the list and starts the watch, Step takes the next action,
 * and Disarm stops the watch and clears the shared state. A missing row ends the run with an exit
 * code of its own.
 */
#include "DebugMenuDriver.h"

#include "MainMenuWatch.h"

#include "core/app/ApplicationManager.h"
#include "debug/DebugMenu.h"
#include "foundation/Logger.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <cstdio>

namespace Talvorin {

namespace {

struct State {
    bool keepOpen = false;
    std::vector<DebugMenuAction> actions;
    std::size_t next = 0;
    bool opened = false;
    MainMenuWatch mainMenu;
};

// Made at first use, so it exists even if the reset registration below is reached first.
State& S() {
    static State state;
    return state;
}

const Engine::ResetRegistration kReset{"Talvorin.DebugMenuDriver", [] { DebugMenuDriver::Disarm(); }};

DebugMenu* Menu() {
    auto* app = ApplicationManager::Instance();
    return app && app->debugMenuUI ? app->debugMenuUI->GetComponent<DebugMenu>() : nullptr;
}

// Does nothing when the menu is already open, so Step can call it before each action.
void Open() {
    auto* app = ApplicationManager::Instance();
    auto* menu = Menu();
    if (app && menu && !menu->gameObject().activeSelf())
        app->OpenDebugMenu();
}

// One step a frame: the first opens the menu (--debug-menu), the rest act on one row each.
void Step() {
    auto& s = S();
    // With keepOpen and two actions, step 1 opens the menu, 2 and 3 act and 4 disarms; without it,
    // steps 1 and 2 act and 3 disarms.
    if (!s.opened) {
        s.opened = true;
        if (s.keepOpen) {
            Open();
            return;
        }
    }
    if (s.next >= s.actions.size()) {
        DebugMenuDriver::Disarm();
        return;
    }
    // A copy, because Disarm clears the list while this step may still be using the action.
    const DebugMenuAction action = s.actions[s.next++];
    Open();
    DebugMenu* menu = Menu();
    Engine::GameObject* row = menu ? menu->FindRow(action.label) : nullptr;
    auto* input = row && row->FindChild("InputField") ? row->FindChild("InputField")->GetComponent<Engine::InputField>()
                                                      : nullptr;
    auto* button = row && row->FindChild("Button") ? row->FindChild("Button")->GetComponent<Engine::Button>() : nullptr;
    // A press needs the row's button and an edit its input field; the other one may be missing.
    if (!row || (action.press ? !button : !input)) {
        Logger::LogError("No debug entry: " + action.label);
        std::fprintf(stderr, "mirelo: No debug entry: %s\n", action.label.c_str());
        DebugMenuDriver::Disarm();
        Engine::Application::Quit(DebugMenuDriver::kExitNoEntry);
        return;
    }
    if (action.press) {
        button->Press();
    } else {
        // The field is activated and deactivated around the change so that it counts as a finished
        // edit.
        input->ActivateInputField();
        input->SetText(action.value);
        input->DeactivateInputField();
    }
    if (!s.keepOpen && menu && menu->gameObject().activeSelf())
        menu->cbClose();
}

} // namespace

void DebugMenuDriver::Arm(bool keepOpen, std::vector<DebugMenuAction> actions) {
    // Drops an earlier list first, so arming with nothing to do also leaves the driver stopped.
    Disarm();
    if (!keepOpen && actions.empty())
        return;
    auto& s = S();
    s.keepOpen = keepOpen;
    s.actions = std::move(actions);
    s.mainMenu.Start([] { Step(); });
}

void DebugMenuDriver::Disarm() {
    auto& s = S();
    s.mainMenu.Stop();
    s.keepOpen = false;
    s.actions.clear();
    s.next = 0;
    s.opened = false;
}

} // namespace Talvorin
