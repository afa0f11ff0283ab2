/*
 * Keeps one game object in a function-local static, makes it the first time it is needed and marks
 * it to survive scene loads. Instance checks that the application is playing and then goes through
 * Object, which makes the object without that check.
 */
#include "narrative/TesselManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"

namespace Tessel {

Engine::GameObject* TesselManager::Instance() {
    if (!Engine::Application::isPlaying()) {
        Engine::Debug::LogWarning(
            "TesselManager.Instance() was called while application is quitting. Returning null instead.");
        return nullptr;
    }
    return &Object();
}

Engine::GameObject& TesselManager::Object() {
    static Engine::Ref<Engine::GameObject> object;
    // The reset only empties the reference, so the next call makes a new object.
    static const Engine::ResetRegistration reset{"Tessel::TesselManager",
                                                 [] { object = Engine::Ref<Engine::GameObject>(); }};
    if (!object) {
        Engine::GameObject* made = Engine::GameObject::Create("TesselManager");
        Engine::Object::DontDestroyOnLoad(made);
        object = Engine::Ref<Engine::GameObject>(made);
    }
    return *object;
}

} // namespace Tessel
