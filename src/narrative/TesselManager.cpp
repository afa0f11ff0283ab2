#include "narrative/TesselManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"

namespace Tessel {

Engine::GameObject& TesselManager::Object() {
    static Engine::Ref<Engine::GameObject> object;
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
