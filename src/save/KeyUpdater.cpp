#include "save/KeyUpdater.h"

#include "engine/core/GameObject.h"
#include "save/AppSaveFileManager.h"

namespace Talvorin {

void KeyUpdater::Update() {
    if (mManager) {
        mManager->UpdateKeys();
    }
}

KeyUpdater& KeyUpdater::Create(AppSaveFileManager& manager) {
    auto* object = Engine::GameObject::Create(std::string(kObjectName));
    Engine::Object::DontDestroyOnLoad(object);
    auto& updater = object->AddComponent<KeyUpdater>();
    updater.SetManager(&manager);
    updater.SetEnabled(false);
    return updater;
}

void KeyUpdater::SetUpdating(bool enabled) {
    auto* object = Engine::GameObject::Find(kObjectName);
    if (!object) {
        return;
    }
    if (auto* updater = object->GetComponent<KeyUpdater>()) {
        updater->SetEnabled(enabled);
    }
}

} // namespace Talvorin
