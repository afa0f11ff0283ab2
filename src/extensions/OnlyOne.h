#pragma once
// Keeps one object carrying a T across scene loads: a later object of that type destroys itself.
// When two arrive in the same frame, the first to wake stays (rather than both going).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"

namespace Jyr::Plugins {

template <class T, class Self>
class OnlyOne : public Engine::Cloneable<Self> {
public:
    void Awake() override {
        Engine::GameObject& self = this->gameObject();
        if (Keeper() && Keeper().Get() != &self && !Keeper()->IsDestroyPending()) {
            Engine::Object::Destroy(self);
            return;
        }
        // An older object of the type that carries no OnlyOne also wins.
        for (T* other : Engine::GameObject::FindObjectsOfType<T>()) {
            Engine::GameObject& owner = other->gameObject();
            if (&owner != &self && !owner.IsDestroyPending() && owner.template GetComponent<Self>() == nullptr) {
                Engine::Object::Destroy(self);
                return;
            }
        }
        Keeper() = &self;
    }

private:
    static Engine::Ref<Engine::GameObject>& Keeper() {
        static Engine::Ref<Engine::GameObject> keeper;
        static const Engine::ResetRegistration reset{"Jyr.Plugins.OnlyOne." + std::string(typeid(Self).name()),
                                                     [] { keeper = nullptr; }};
        return keeper;
    }
};

} // namespace Jyr::Plugins
