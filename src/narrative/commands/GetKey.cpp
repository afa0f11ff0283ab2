/*
 * Works out which key to ask about, queries it once on entry and stores the answer as a boolean.
 * The key comes from keyCodeName, after variable substitution, or from keyCode when that name is
 * empty.
 */
#include "narrative/commands/GetKey.h"

#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "narrative/Flowchart.h"
#include "narrative/Variable.h"

namespace Tessel {

namespace {

bool Query(Engine::KeyCode key, GetKey::KeyQueryType type) {
    switch (type) {
    case GetKey::KeyQueryType::Down: return Engine::Input::GetKeyDown(key);
    case GetKey::KeyQueryType::Up: return Engine::Input::GetKeyUp(key);
    case GetKey::KeyQueryType::State: return Engine::Input::GetKey(key);
    }
    return false;
}

} // namespace

void GetKey::OnEnter() {
    bool pressed = false;
    if (!keyCodeName.empty()) {
        const Flowchart* flowchart = GetFlowchart();
        const std::string name = flowchart ? flowchart->SubstituteVariables(keyCodeName) : std::string(keyCodeName);
        // A name that cannot be parsed warns and leaves the result false; keyCode is not tried
        // instead.
        if (const auto key = Engine::ParseKeyCode(name))
            pressed = Query(*key, keyQueryType);
        else
            Engine::Debug::LogWarning("GetKey: unknown key name \"" + name + "\"");
    } else if (keyCode != Engine::KeyCode::None) {
        pressed = Query(keyCode, keyQueryType);
    }
    // Written even when no key was queried, so the variable becomes false and does not keep an
    // older answer.
    if (outValue && !outValue->SetValue(pressed))
        Engine::Debug::LogWarning("GetKey: " + outValue->Key() + " is not a Boolean variable");
    Continue();
}

} // namespace Tessel
