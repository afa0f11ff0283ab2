/*
 * Polls the input on each Update and starts the block when the chosen kind of key event occurred
 * for its key.
 */
#include "narrative/handlers/KeyPressed.h"

#include <algorithm>

#include "engine/ui/Input.h"

namespace Tessel {

void KeyPressed::Update() {
    bool happened = false;
    switch (keyPressType) {
    case KeyPressType::KeyDown: happened = Engine::Input::GetKeyDown(keyCode); break;
    case KeyPressType::KeyUp: happened = Engine::Input::GetKeyUp(keyCode); break;
    case KeyPressType::KeyRepeat: {
        // Repeats come as a collection of keys, so ours is searched for; finding it starts the
        // block once, however often it is listed.
        const auto& repeats = Engine::Input::keysRepeated();
        happened = std::find(repeats.begin(), repeats.end(), keyCode) != repeats.end();
        break;
    }
    }
    if (happened)
        ExecuteBlock();
}

} // namespace Tessel
