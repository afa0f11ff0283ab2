/*
 * Plays the board game by itself through simulated pointer input. Arm seeds the generator and
 * starts the main menu watch, which then calls Step repeatedly. Each Step looks at what is on
 * screen, in a fixed order from results and dialogs down to the menu, makes at most one move and
 * returns. A target that is not ready yet is simply tried again on a later call. Once the view
 * holds a result, Finish reports it and quits the application.
 */
#include "BoardGameAutoplay.h"

#include "MainMenuWatch.h"
#include "ScriptedPlayer.h"

#include "boardgame/BoardGameAvatarDialog.h"
#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGameOpponentDialog.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/QVEncounterDialog.h"
#include "boardgame/QVSpinnerDialog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "runtime/Enum.h"
#include "ui/ModalDialog.h"
#include "ui/NameDialog.h"

#include <cstdio>
#include <random>
#include <string>

namespace Talvorin {

namespace {

struct State {
    std::mt19937 random;
    int taps = 0;
    MainMenuWatch mainMenu;
};

// A local static is built on first use, so it is ready whichever file's static objects are
// initialised first.
State& S() {
    static State state;
    return state;
}

// A reset of the engine also stops the watch, so no step runs on into whatever follows.
const Engine::ResetRegistration kReset{"Talvorin.BoardGameAutoplay", [] { BoardGameAutoplay::Disarm(); }};

// Presses and releases at the same point. When the named object cannot be tapped, it feeds no
// input, leaves the count alone and returns false.
bool Tap(const std::string& name) {
    Engine::Vector2 at;
    if (!ScriptedPlayer::FindTappable(name, at))
        return false;
    Engine::Input::FeedPointerDown(at);
    Engine::Input::FeedPointerUp(at);
    ++S().taps;
    return true;
}

// Returns the first instance that is really showing, or null. Objects waiting to be destroyed are
// skipped, since a closing dialog can still be found and would take a tap meant for the next
// screen.
template <class T>
T* Active() {
    for (auto* found : Engine::GameObject::FindObjectsOfType<T>()) {
        if (found->gameObject().activeInHierarchy() && !found->gameObject().IsDestroyPending())
            return found;
    }
    return nullptr;
}

void Finish(const BoardGameView& view) {
    // The result must be present; Step tests it before the call.
    const auto& result = *view.lastResult;
    std::printf("mirelo: boardgame autoplay: game over after %d taps, winner %s, date %s\n", S().taps,
                Runtime::EnumToString(result.winner).c_str(), Runtime::EnumToString(result.date).c_str());
    std::fflush(stdout);
    // The watch is stopped before quitting, so no further tap is made while the application shuts
    // down.
    BoardGameAutoplay::Disarm();
    Engine::Application::Quit(0);
}

void Step() {
    auto& s = S();
    // The name dialog takes the fixed name as typed, then its confirmation.
    if (auto* name = Engine::GameObject::FindObjectOfType<NameDialog>(); name && name->mbInit && name->NameInput) {
        name->NameInput->SetText(BoardGameAutoplay::kPlayerName);
        if (name->TheyPronounToggle)
            name->TheyPronounToggle->SetIsOn(true);
        // If the dialog does not accept the data yet, nothing is confirmed and the next step fills
        // it in again. This works on the dialog directly, which is why it can come before the
        // event system test.
        if (name->ValidateData())
            name->Confirm();
        return;
    }
    const auto* events = Engine::EventSystem::current();
    if (!events || !events->isActiveAndEnabled())
        return; // a fade or a spinning wheel
    auto* view = Active<BoardGameView>();
    if (view && view->lastResult) {
        Finish(*view);
        return;
    }
    // Null when there is no view or its current page is another one; the play checks below are
    // then all skipped.
    auto* play = view ? dynamic_cast<BoardGamePlayView*>(view->gameView.Get()) : nullptr;
    // The first visit's figure is taken as offered, like the fixed name: no tap of the game's.
    if (auto* avatar = Active<BoardGameAvatarDialog>()) {
        avatar->ConfirmButtonCallback();
        return;
    }
    // The opponents' confirm opens once the roulette has picked three.
    if (Active<BoardGameOpponentDialog>()) {
        Tap("confirmButton");
        return;
    }
    if (Active<QVEncounterDialog>()) {
        Tap("GreenButton0");
        return;
    }
    if (Active<ModalDialog>()) {
        // Only the extra-turn offer is refused with the red button; other modal dialogs get the
        // green one.
        const bool refuse = play && play->OfferingExtraTurn();
        if (refuse ? Tap("RedButton0") : Tap("GreenButton0"))
            return;
        return;
    }
    if (play && play->spinner && play->spinner->IsOpen()) {
        Tap("tapButton");
        return;
    }
    if (play && play->stage && play->stage->WaitingForTap()) {
        Tap("continueButton");
        return;
    }
    if (play && play->gameObject().activeInHierarchy()) {
        auto nodes = play->TappableNodes();
        // An empty list means waiting. The test also protects the draw: its bounds are inclusive,
        // so three nodes give 0 to 2, while zero nodes would make size() - 1 wrap around.
        if (!nodes.empty()) {
            auto* pick = nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(s.random)];
            Tap(pick->gameObject().name());
        }
        return;
    }
    if (view) {
        Tap("StartGameBtn");
        return;
    }
    // The game's button is tried first; while it cannot be tapped, the tab is tapped instead.
    if (!Tap("amorvaneButton"))
        Tap("Dailies");
}

} // namespace

void BoardGameAutoplay::Arm(std::uint32_t seed) {
    // Stops an earlier watch first, so arming twice does not leave the old one running while the
    // generator and the count are reset.
    Disarm();
    S().random.seed(seed);
    S().taps = 0;
    S().mainMenu.Start([] { Step(); });
}

void BoardGameAutoplay::Disarm() { S().mainMenu.Stop(); }

} // namespace Talvorin
