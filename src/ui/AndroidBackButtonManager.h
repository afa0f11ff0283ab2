#pragma once
// The device's back key: once a frame it presses, on the player's behalf, the button that
// stands for going back (the topmost dialog's, else the header's) and on the main menu with
// nothing to go back to asks whether to leave the game.

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Talvorin {

class AndroidBackButtonManager : public Engine::Cloneable<AndroidBackButtonManager> {
public:
    static constexpr const char* kMainMenuScene = "mainmenu";

    // One persistent manager; made when none exists yet.
    static AndroidBackButtonManager& EnsureCreated();

    void Update() override;

    // Taps the button where it lies; only the nearest hit there is pressed. Returns the
    // object hit, or none.
    static Engine::GameObject* ExecuteButton(Engine::Button& button);

private:
    void ShowLeaveConfirmation();
};

} // namespace Talvorin
